/*
 * Answers a request for an edit control's accessibility object with a wrapper around the system's
 * own. AnswerFieldObject loads the library's two functions through Oleacc, has one create the
 * system object, wraps it in a FieldAccessible and has the other turn the wrapper into a message
 * result. The wrapper forwards its calls except put_accValue, which sends the text to the control
 * and reports what the control answered. It owns one reference to the system object and gives it
 * up when its own count reaches zero.
 */
#include "platform/win32/field_accessible.h"

#include <oleacc.h>

namespace afx::win32 {
namespace {

// The accessibility library, loaded from the system's folder when a client
// first asks: a program that no client reads never loads it.
struct Library {
    // Each pointer stays null when the library or the function is not found, so callers test both
    // before use.
    decltype(&CreateStdAccessibleObject) create = nullptr;
    decltype(&LresultFromObject) answer = nullptr;
};

const Library& Oleacc() {
    // The load is tried once, and a failure is remembered as well. The module is never freed,
    // which keeps the function pointers valid for the rest of the process.
    static const Library library = [] {
        Library found;
        if (const HMODULE module = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            found.create = reinterpret_cast<decltype(found.create)>(
                reinterpret_cast<void*>(GetProcAddress(module, "CreateStdAccessibleObject")));
            found.answer = reinterpret_cast<decltype(found.answer)>(
                reinterpret_cast<void*>(GetProcAddress(module, "LresultFromObject")));
        }
        return found;
    }();
    return library;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's object, every call passed on, but for put_accValue. Other
// interfaces than these three are the system object's own.
class FieldAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to the system object, without an AddRef of its own.
    FieldAccessible(HWND edit, IAccessible* system) : m_edit(edit), m_system(system) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        // These three must give the wrapper itself; passed on, they would hand the client the
        // system's object, and its put_accValue would be the one called.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return m_system->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because no member may be read after the delete.
        const ULONG left = --m_references;
        if (left == 0) {
            m_system->Release();
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return m_system->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return m_system->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return m_system->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* wrong) override {
        return m_system->Invoke(id, iid, locale, flags, parameters, result, exception, wrong);
    }

    // Parents and children come back as the system object gives them, with no wrapper around them.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return m_system->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return m_system->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return m_system->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override { return m_system->get_accName(child, name); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        // Reading needs no special care; only setting has an answer that the system object does
        // not report.
        return m_system->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return m_system->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override { return m_system->get_accRole(child, role); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return m_system->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return m_system->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return m_system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return m_system->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return m_system->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return m_system->get_accSelection(children); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return m_system->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return m_system->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return m_system->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return m_system->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override { return m_system->accHitTest(x, y, child); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return m_system->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return m_system->put_accName(child, name); }

    // The value goes to the field as another program's WM_SETTEXT does, and
    // the answer is the field's.
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        // Only the control itself has a value to set here; another child id is turned down before
        // a message is sent.
        if (!IsSelf(child)) return E_INVALIDARG;
        // A null BSTR stands for an empty string by COM convention, so it asks for the field to be
        // emptied.
        const wchar_t* const text = value != nullptr ? value : L"";
        // SendMessageW returns only after the control has handled the text, so its result is
        // already the verdict: nonzero becomes S_OK, zero E_INVALIDARG.
        return SendMessageW(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? S_OK : E_INVALIDARG;
    }

private:
    // Starts at 1 for the creator, which has to call Release once when it is done.
    ULONG m_references = 1;
    HWND m_edit;
    IAccessible* m_system;
};

}  // namespace

LRESULT AnswerFieldObject(HWND edit, WPARAM wParam) {
    const Library& library = Oleacc();
    IAccessible* system = nullptr;
    // The order matters: the pointers are tested before create is called through one of them. On
    // any of these failures no wrapper exists yet, and there is nothing to release.
    if (library.create == nullptr || library.answer == nullptr ||
        FAILED(library.create(edit, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system))))
        return 0;
    auto* const object = new FieldAccessible(edit, system);
    // wParam goes on unchanged, since the library needs it to prepare the object for the client
    // that asked.
    const LRESULT answer = library.answer(__uuidof(IAccessible), wParam, object);
    object->Release();  // the answer holds its own reference
    // LresultFromObject reports failure as an error code, which is negative. That becomes 0, so an
    // error is never passed to the client as an object. In that case the Release above has already
    // dropped the last reference of the creator.
    return answer > 0 ? answer : 0;
}

}  // namespace afx::win32
