// The accessibility interface of a field: its text, caret and selection for
// screen readers, and its editable-text interface for on-screen keyboards
// and other assistive tools, whose insertions, deletions and replacements
// are edits of the user's, through the field's rules like typing and
// pasting. Setting the whole text is a paste over all of it.
//
// A field is one line and one sentence; its words are those a deletion by
// word steps over. Each question is answered at every offset, the end of
// the text included. A change is told as what was removed and inserted, not
// as the whole text twice.
#pragma once

#include <QAccessibleWidget>

namespace afx::qt {

class FieldEdit;

class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(FieldEdit* edit);
    // Makes every FieldEdit answer with this interface.
    static void Install();
    // The field shows `after` where it showed `before`: tells assistive
    // tools what changed (the line edit's own whole-text report is held back).
    static void TextChanged(FieldEdit* edit, const QString& before, const QString& after);

    void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const override;
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                       int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    [[nodiscard]] FieldEdit* Edit() const;
    [[nodiscard]] int Bound(int offset) const;
    // The segment of `boundary` that holds shown position `offset`: [start, end).
    [[nodiscard]] std::pair<int, int> Segment(int offset, QAccessible::TextBoundaryType boundary) const;
};

}  // namespace afx::qt
