#pragma once
// The menu "Язык / Language": the language of the interface, remembered for the next start.
class QMenu;
class QMenuBar;

// Adds the menu to the bar. Its title and items are written in both languages, so that a user
// who cannot read the present one still finds the way back.
QMenu* AddLanguageMenu(QMenuBar* bar);
