/*
 * Builds a modal about dialog in code and supplies the program icon, which other windows can also
 * request. The constructor creates the widgets, lays them out and connects the button, then has
 * FormCreate fill in the version text. Qt parent ownership frees the child widgets with the
 * dialog.
 */
#include "app/AboutDialog.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

// Registers the resources explicitly: if they sit in a static library, the linker may drop their
// automatic registration and the icon paths would not resolve.
static void InitIconResource() { Q_INIT_RESOURCE(fitora); }

QIcon ProgramIconImage()
{
    InitIconResource();
    QIcon icon;
    // Size 16, for example, becomes ":/icons/fitora-16.png".
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/fitora-%1.png").arg(size));
    return icon;
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("О ПРОГРАММЕ"));
    setModal(true);
    setWindowIcon(ProgramIconImage());

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setFixedSize(100, 100);
    ProgramIcon->setScaledContents(true);
    // QIcon may return a pixmap smaller than requested but does not enlarge one; the label's
    // scaled contents fill the 100 by 100 square regardless.
    ProgramIcon->setPixmap(ProgramIconImage().pixmap(100, 100));
    ProgramIcon->setAccessibleName(tr("Значок программы"));

    ProductName = new QLabel(tr("Fitora таблично заданных функций"), panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    ProductName->setAlignment(Qt::AlignCenter);
    ProductName->setWordWrap(true);

    LbVersion = new QLabel(panel);
    LbVersion->setObjectName(QStringLiteral("LbVersion"));
    Comments = new QLabel(QString(), panel);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setWordWrap(true);

    auto* pl = new QVBoxLayout(panel);
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon);
    top->addWidget(ProductName, 1);
    pl->addLayout(top);
    pl->addWidget(LbVersion);
    pl->addWidget(Comments);

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &AboutDialog::OKButtonClick);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(panel);
    lay->addWidget(OKButton, 0, Qt::AlignHCenter);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // Must follow the creation of LbVersion, which it dereferences.
    FormCreate();
}

void AboutDialog::FormCreate() { LbVersion->setText(tr("Версия :  v.2.08. 2014г.")); }

void AboutDialog::OKButtonClick() { accept(); }
