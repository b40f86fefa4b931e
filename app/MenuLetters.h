#pragma once
// The Russian menus' underlined letters are Cyrillic, the English menus' Latin; on the other
// keyboard layout the same keys give the other alphabet's letters. These helpers let the key under
// the letter open the menu or choose the item whichever layout is on. A key is turned into the
// other alphabet's letter only where a title underlines that letter and not the key's own.
#include <QChar>

class QKeyEvent;
class QMenuBar;
class QObject;

// The lower-case Cyrillic letter on the key that gives this Qt key on the Latin layout (the
// standard Russian arrangement); a null character for keys without one.
QChar CyrillicLetterOnKey(int qtKey);
// The upper-case Latin letter on the key that gives this Qt key (a Cyrillic letter) on the Russian
// layout; a null character for other keys.
QChar LatinLetterOnKey(int qtKey);

// Handles a key press that the keyboard layout turned away from a menu letter: Alt and the key
// on a widget of the bar's window opens the menu, the key in an open menu or the bar in
// keyboard mode chooses the item. True when the key was taken.
bool HandleOtherLayoutMenuKey(QMenuBar* bar, QObject* watched, const QKeyEvent* key);
