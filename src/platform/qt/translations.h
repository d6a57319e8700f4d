// The toolkit's own texts (the fields' context menu, the standard buttons) in
// the desktop's language.
#pragma once

namespace afx::qt {

// Installs the toolkit's translation for the system locale, where the system
// has one (Debian: qt6-translations-l10n). Needs the application object.
void LoadToolkitTranslations();

}  // namespace afx::qt
