#include "platform/qt/wayland_seat.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace afx::qt {
namespace {

// The few entry points of the Wayland client library this needs, looked up
// at run time: the toolkit's Wayland plugin loads the same library anyway, and
// an X11 session never loads it for this.
struct wl_display;
struct wl_proxy;
struct wl_interface;
struct RegistryListener {
    void (*global)(void* data, wl_proxy* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void (*globalRemove)(void* data, wl_proxy* registry, std::uint32_t name);
};

bool WillUseWayland() {
    // A display to connect to: its socket is named by WAYLAND_DISPLAY, inside
    // XDG_RUNTIME_DIR unless it is a path. Without one there is nothing to
    // ask (and the toolkit will say it found no display).
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (wayland == nullptr || *wayland == '\0' || (*wayland != '/' && (runtime == nullptr || *runtime == '\0')))
        return false;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') return std::string_view(platform).substr(0, 7) == "wayland";
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const char* x11 = std::getenv("DISPLAY");
    return (session != nullptr && std::strcmp(session, "wayland") == 0) || x11 == nullptr || *x11 == '\0';
}

// Whether the display offers a wl_seat; true when it cannot tell.
bool DisplayHasSeat() {
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return true;
    const auto connect = reinterpret_cast<wl_display* (*)(const char*)>(dlsym(library, "wl_display_connect"));
    const auto disconnect = reinterpret_cast<void (*)(wl_display*)>(dlsym(library, "wl_display_disconnect"));
    const auto roundtrip = reinterpret_cast<int (*)(wl_display*)>(dlsym(library, "wl_display_roundtrip"));
    const auto marshal = reinterpret_cast<wl_proxy* (*)(wl_proxy*, std::uint32_t, const wl_interface*, std::uint32_t,
                                                        std::uint32_t, ...)>(dlsym(library, "wl_proxy_marshal_flags"));
    const auto version = reinterpret_cast<std::uint32_t (*)(wl_proxy*)>(dlsym(library, "wl_proxy_get_version"));
    const auto listen =
        reinterpret_cast<int (*)(wl_proxy*, void (**)(void), void*)>(dlsym(library, "wl_proxy_add_listener"));
    const auto destroy = reinterpret_cast<void (*)(wl_proxy*)>(dlsym(library, "wl_proxy_destroy"));
    const auto* registryInterface = static_cast<const wl_interface*>(dlsym(library, "wl_registry_interface"));
    bool seat = true;
    if (connect && disconnect && roundtrip && marshal && version && listen && destroy && registryInterface) {
        if (wl_display* display = connect(nullptr)) {
            auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
            // wl_display.get_registry is request 1; its new object is the registry.
            wl_proxy* registry = marshal(displayProxy, 1, registryInterface, version(displayProxy), 0, nullptr);
            static const RegistryListener listener = {
                [](void* data, wl_proxy*, std::uint32_t, const char* interface, std::uint32_t) {
                    if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
                },
                [](void*, wl_proxy*, std::uint32_t) {}};
            bool found = false;
            if (registry != nullptr &&
                listen(registry, reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&listener)), &found) == 0 &&
                roundtrip(display) >= 0)
                seat = found;
            if (registry != nullptr) destroy(registry);
            disconnect(display);
        }
    }
    dlclose(library);
    return seat;
}

}  // namespace

void AvoidInputMethodWithoutSeat() {
    const char* module = std::getenv("QT_IM_MODULE");
    if ((module != nullptr && *module != '\0') || !WillUseWayland()) return;
    if (!DisplayHasSeat()) setenv("QT_IM_MODULE", "none", 1);
}

}  // namespace afx::qt
