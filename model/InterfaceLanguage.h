#pragma once
// The language of the program's texts. The texts in the code are the Russian ones; English comes
// from the program's catalogue, built from the translation files into the resources. Qt's own
// texts (the buttons and titles of file and colour dialogs, the context menus of text fields)
// follow: in Russian from Qt's catalogue, in English as Qt writes them.
#include <QString>
#include <optional>

class QCoreApplication;

enum class InterfaceLanguage { Russian, English };

// The language of "ru" or "en"; nothing for any other code.
std::optional<InterfaceLanguage> LanguageOfCode(const QString& code);
QString LanguageCode(InterfaceLanguage language);

// Puts the application's texts in that language from now on; widgets built before keep theirs.
// False when a catalogue it needs is missing (the texts then stay as written in the code, and
// Qt's own in English).
bool SetInterfaceLanguage(QCoreApplication& app, InterfaceLanguage language);
// The language set last (Russian before any).
InterfaceLanguage CurrentLanguage();
