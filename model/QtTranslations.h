#pragma once
// Qt's own texts (the buttons and titles of file and colour dialogs, the context menus of text
// fields) in Russian, as the rest of the window.
class QCoreApplication;

// Loads Qt's Russian catalogue from Qt's translations folder and installs it in app; false when
// the catalogue is missing (Qt then speaks English, and nothing else changes).
bool InstallQtTranslations(QCoreApplication& app);
