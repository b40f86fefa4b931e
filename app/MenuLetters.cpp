/*
 * Turns a key press into the letter that the same key gives on the other keyboard layout and uses
 * it as a menu mnemonic. Two lookups, Latin to Cyrillic and back, feed the handler, which compares
 * the letter with the mnemonics of the visible actions. In a menu or the bar it resends the key as
 * the other letter; elsewhere in the window, Alt with the key activates the bar's title.
 */
#include "app/MenuLetters.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

QChar CyrillicLetterOnKey(int qtKey)
{
    static constexpr char16_t kLetters[] = u"фисвуапршолдьтщзйкыегмцчня"; // A to Z
    // Qt numbers Key_A to Key_Z in a row, so the offset is the index: Key_Q is 16 and gives й.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return QChar(kLetters[qtKey - Qt::Key_A]);
    switch (qtKey) {
    case Qt::Key_BracketLeft: return QChar(u'х');
    case Qt::Key_BracketRight: return QChar(u'ъ');
    case Qt::Key_Semicolon: return QChar(u'ж');
    case Qt::Key_Apostrophe: return QChar(u'э');
    case Qt::Key_Comma: return QChar(u'б');
    case Qt::Key_Period: return QChar(u'ю');
    case Qt::Key_QuoteLeft: return QChar(u'ё');
    default: return {};
    }
}

QChar LatinLetterOnKey(int qtKey)
{
    // For a Cyrillic letter the Qt key is its Unicode code, here А to я. The search below tries A
    // to Z only, so х, which sits on a bracket key, gives null.
    if (qtKey < 0x0410 || qtKey > 0x044F) return {};
    const QChar cyrillic = QChar(char16_t(qtKey)).toLower();
    for (int latin = Qt::Key_A; latin <= Qt::Key_Z; ++latin)
        if (CyrillicLetterOnKey(latin) == cyrillic) return QChar(char16_t(latin));
    return {};
}

namespace {

// The letter on the same key in the other layout: Cyrillic for a Latin key, Latin for a Cyrillic one.
QChar LetterOnKeyInOtherLayout(int qtKey)
{
    const QChar cyrillic = CyrillicLetterOnKey(qtKey);
    return cyrillic.isNull() ? LatinLetterOnKey(qtKey) : cyrillic;
}

QChar Mnemonic(const QAction* a)
{
    const QKeySequence seq = QKeySequence::mnemonic(a->text());
    // For "&File" the sequence is Alt+F; the mask strips the modifier bits and leaves F.
    return seq.isEmpty() ? QChar() : QChar(char16_t(seq[0].toCombined() & 0xffff)).toUpper();
}

QAction* ActionWithMnemonic(const QList<QAction*>& actions, QChar letter)
{
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator() && Mnemonic(a) == letter) return a;
    return nullptr;
}

} // namespace

bool HandleOtherLayoutMenuKey(QMenuBar* bar, QObject* watched, const QKeyEvent* key)
{
    if (!bar || key->type() != QEvent::KeyPress || key->isAutoRepeat()) return false;
    const QChar other = LetterOnKeyInOtherLayout(key->key());
    if (other.isNull()) return false;
    const QChar upper = other.toUpper();
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu || watched == bar) {
        if (mods != Qt::NoModifier && mods != Qt::ShiftModifier && mods != Qt::AltModifier) return false;
        const QList<QAction*> actions = menu ? menu->actions() : bar->actions();
        // A letter the menu itself underlines is left to it.
        if (!key->text().isEmpty() && ActionWithMnemonic(actions, key->text().at(0).toUpper())) return false;
        if (!ActionWithMnemonic(actions, upper)) return false;
        // The menu gets the letter it underlines. Should this event come through here again, its
        // own text matches a mnemonic and the check above returns false, so it is not translated
        // twice.
        QKeyEvent translated(QEvent::KeyPress, upper.unicode(), mods, QString(other.toLower()));
        QCoreApplication::sendEvent(watched, &translated);
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (mods != Qt::AltModifier || !widget || widget->window() != bar->window()) return false;
    QAction* top = ActionWithMnemonic(bar->actions(), upper);
    // A disabled title is not taken, and the key goes on to the widget.
    if (!top || !top->isEnabled()) return false;
    bar->setActiveAction(top);
    return true;
}
