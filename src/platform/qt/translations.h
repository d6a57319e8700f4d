// The toolkit's own texts (the fields' context menu, the standard buttons) in
// the desktop's language.
#pragma once

namespace afx::qt {

// Installs the toolkit's translation for the system locale, where the system
// has one (Debian: qt6-translations-l10n), the first time it is called. Needs
// the application object. Called when the first of the toolkit's own texts
// is about to show (a field's context menu): the first window has none.
void LoadToolkitTranslations();

}  // namespace afx::qt
