/*
 * Builds the language menu as two exclusive, checkable items. Choosing one stores the language in
 * the settings, and a notice follows if it differs from the language now running, since the
 * present interface stays as it is until the next start.
 */
#include "app/LanguageMenu.h"
#include "app/Settings.h"
#include "model/InterfaceLanguage.h"
#include "model/Modal.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

// Said in the language chosen, which is the one the user reads from now on.
QString RestartNotice(InterfaceLanguage language)
{
    return language == InterfaceLanguage::English
               ? QStringLiteral("The interface will be in English from the next start of the program.")
               : QStringLiteral("Интерфейс будет на русском языке со следующего запуска программы.");
}

} // namespace

QMenu* AddLanguageMenu(QMenuBar* bar)
{
    QMenu* menu = bar->addMenu(QStringLiteral("Язык / &Language"));
    menu->setObjectName(QStringLiteral("menuLanguage"));
    auto* group = new QActionGroup(menu);
    const struct {
        InterfaceLanguage Language;
        const char* Name;
        QString Title;
    } items[] = {{InterfaceLanguage::Russian, "actionRussian", QStringLiteral("&Русский")},
                 {InterfaceLanguage::English, "actionEnglish", QStringLiteral("&English")}};
    for (const auto& item : items) {
        QAction* a = menu->addAction(item.Title);
        a->setObjectName(QLatin1String(item.Name));
        a->setCheckable(true);
        // The language in use: the one chosen here, or --lang for this start.
        a->setChecked(CurrentLanguage() == item.Language);
        // The group is exclusive by default, so ticking one item unticks the other.
        group->addAction(a);
        // A copy for the handler: the loop's array is gone by the time the item is chosen.
        const InterfaceLanguage language = item.Language;
        QObject::connect(a, &QAction::triggered, menu, [language] {
            // Stored before the comparison, so going back to the running language also cancels an
            // earlier choice, without a notice.
            Settings::SetLanguage(language);
            if (language != CurrentLanguage())
                Modal().Message(MessageKind::Information, RestartNotice(language), MessageButtons::Ok);
        });
    }
    return menu;
}
