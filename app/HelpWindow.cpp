/*
 * Shows the help page of the current interface language in a dialog that doesn't block its parent.
 * The constructor reads the page from the resources once, so a window already open keeps its
 * language.
 */
#include "app/HelpWindow.h"
#include "model/InterfaceLanguage.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// A language other than English gets the default page.
QString HelpPageFile(InterfaceLanguage language)
{
    return language == InterfaceLanguage::English ? QStringLiteral(":/help/help_en.html")
                                                  : QStringLiteral(":/help/help.html");
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_page(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Справка"));
    setModal(false);
    m_page->setObjectName(QStringLiteral("HelpPage"));
    m_page->setAccessibleName(tr("Справка"));
    m_page->setOpenExternalLinks(false);
    QFile page(HelpPageFile(CurrentLanguage()));
    // If the resource can't be opened, the window still appears, with an empty page.
    if (page.open(QIODevice::ReadOnly)) m_page->setHtml(QString::fromUtf8(page.readAll()));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    close->setAccessibleName(tr("Закрыть"));
    // The button has the reject role, so a click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_page);
    layout->addWidget(buttons);
    resize(640, 560);
}
