#pragma once
// The Russian menus' underlined letters are Cyrillic; on the Latin keyboard layout the same keys
// give Latin letters. These helpers let the key under the letter open the menu or choose the item
// whichever layout is on. The English menus underline Latin letters, which Qt matches itself: no
// item there has a Cyrillic letter, so a key is never turned into one.
#include <QChar>

class QKeyEvent;
class QMenuBar;
class QObject;

// The lower-case Cyrillic letter on the key that gives this Qt key on the Latin layout (the
// standard Russian arrangement); a null character for keys without one.
QChar CyrillicLetterOnKey(int qtKey);

// Handles a key press that the Latin layout turned away from a menu letter: Alt and the key
// on a widget of the bar's window opens the menu, the key in an open menu or the bar in
// keyboard mode chooses the item. True when the key was taken.
bool HandleLatinMenuKey(QMenuBar* bar, QObject* watched, const QKeyEvent* key);
