// No text of the window reaches the screen without passing through translation. A marking
// catalogue answers every text the program's English catalogue knows with that English text
// between marks; the window, its menus and the dialogs it opens are then built under it, and
// every text they show is read: one left without a mark was written where no translation could
// reach it. The user's data (cells, the description, the journal, the conclusions, file names)
// and numbers are not the program's texts and are left out.
#include "app/AboutDialog.h"
#include "app/HelpWindow.h"
#include "app/JournalPage.h"
#include "app/MainWindow.h"
#include "app/QtModal.h"
#include "app/TablePage.h"
#include "app/IndexChoicePage.h"
#include "editor/TableEditor.h"
#include "editor/ImportDialog.h"
#include "model/BackgroundWork.h"
#include "model/InterfaceLanguage.h"
#include "plot/ImageExport.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace UntranslatedWalk {

const QString kOpen = QStringLiteral("⟦");
const QString kClose = QStringLiteral("⟧");

// Qt's own texts (standard buttons, the tab bar's scroll buttons) come from Qt's catalogue in
// Russian and as Qt writes them in English: they pass through translation too.
bool IsQtContext(const char* context)
{
    return context && context[0] == 'Q' && context[1] >= 'A' && context[1] <= 'Z';
}

class MarkingTranslator final : public QTranslator {
public:
    bool LoadProgramCatalogue() { return m_english.load(QStringLiteral("fitora_en"), QStringLiteral(":/i18n")); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        const QString english = m_english.translate(context, source, disambiguation, n);
        if (!english.isEmpty()) return kOpen + english + kClose;
        if (IsQtContext(context)) return kOpen + QString::fromUtf8(source) + kClose;
        // Unknown here: Qt falls back to the text as written, which the walk then finds unmarked.
        return {};
    }

private:
    QTranslator m_english;
};

// True when the text holds words outside the marks. A mathematical symbol (the X and Y of a
// header, the n of an index, the coefficients' An and Pn) and the program's name are the same in
// both languages.
bool Bypasses(const QString& text)
{
    static const QRegularExpression marked(QStringLiteral("⟦[^⟧]*⟧"));
    static const QRegularExpression word(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression symbol(QStringLiteral("^(?:[A-Za-z][a-z]?\\d*|\\d[\\dEe]*|Fitora)$"));
    QString rest = text;
    rest.remove(marked);
    for (auto m = word.globalMatch(rest); m.hasNext();)
        if (!symbol.match(m.next().captured(0)).hasMatch()) return true;
    return false;
}

QString Where(const QObject* o)
{
    QStringList path;
    for (; o; o = o->parent())
        path.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return path.join(u'/');
}

// The widgets whose texts are the user's data or the program's results, not its words.
bool IsData(const QWidget* w)
{
    static const QStringList names{QStringLiteral("DescriptionEdit"),  QStringLiteral("JournalTextView"),
                                   QStringLiteral("SeriesFormula"),    QStringLiteral("RelativeErrorField"),
                                   QStringLiteral("PointNumberEdit"),  QStringLiteral("PointErrorEdit"),
                                   QStringLiteral("HelpPage"),         QStringLiteral("EdConclusions"),
                                   QStringLiteral("MessagesPanel"),    QStringLiteral("RowPanel")};
    return names.contains(w->objectName());
}

class Walk {
public:
    QStringList Offenders;

    // Every offender on a line of its own: a failure message would be cut.
    bool Passed()
    {
        Offenders.removeDuplicates();
        for (const QString& o : std::as_const(Offenders)) qWarning().noquote() << o;
        return Offenders.isEmpty();
    }

    void Text(const QObject* o, const char* what, const QString& text) { Text(Where(o), what, text); }
    void Text(const QString& where, const char* what, const QString& text)
    {
        if (Bypasses(text)) Offenders << QStringLiteral("%1 %2: \"%3\"").arg(where, QLatin1String(what), text);
    }

    void Action(const QAction* a)
    {
        if (InLanguageMenu(a)) return;
        Text(a, "text", a->text());
        Text(a, "toolTip", a->toolTip());
        Text(a, "statusTip", a->statusTip());
        if (QMenu* m = a->menu()) Menu(m);
    }

    // "Язык / Language" names each language in itself, in both languages.
    static bool InLanguageMenu(const QObject* o)
    {
        if (auto* a = qobject_cast<const QAction*>(o); a && a->menu()) o = a->menu();
        for (; o; o = o->parent())
            if (o->objectName() == QLatin1String("menuLanguage")) return true;
        return false;
    }

    void Menu(QMenu* m)
    {
        if (InLanguageMenu(m)) return;
        Text(m, "title", m->title());
        for (QAction* a : m->actions())
            if (!a->isSeparator()) Action(a);
    }

    void Headers(const QAbstractItemView* view)
    {
        const QAbstractItemModel* model = view->model();
        if (!model) return;
        for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
            const int count = o == Qt::Horizontal ? model->columnCount() : model->rowCount();
            for (int s = 0; s < count; ++s)
                Text(view, o == Qt::Horizontal ? "column title" : "row title",
                     model->headerData(s, o, Qt::DisplayRole).toString());
        }
    }

    void Widget(QWidget* root)
    {
        QList<QWidget*> all{root};
        all += root->findChildren<QWidget*>();
        for (QWidget* w : std::as_const(all)) {
            // A dialog the window keeps as its child is walked as the dialog it is.
            if (w->window() != root->window()) continue;
            bool data = false;
            for (const QWidget* p = w; p && !data; p = p->parentWidget()) data = IsData(p);
            if (data) continue;
            if (w->isWindow()) Text(w, "windowTitle", w->windowTitle());
            Text(w, "toolTip", w->toolTip());
            Text(w, "statusTip", w->statusTip());
            Text(w, "whatsThis", w->whatsThis());
            Text(w, "accessibleName", w->accessibleName());
            Text(w, "accessibleDescription", w->accessibleDescription());
            if (auto* l = qobject_cast<QLabel*>(w)) Text(w, "text", l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) Text(w, "text", b->text());
            if (auto* g = qobject_cast<QGroupBox*>(w)) Text(w, "title", g->title());
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                Text(w, "text", e->text());
                Text(w, "placeholderText", e->placeholderText());
            }
            if (auto* s = qobject_cast<QSpinBox*>(w)) {
                Text(w, "prefix", s->prefix());
                Text(w, "suffix", s->suffix());
            }
            if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) {
                Text(w, "prefix", s->prefix());
                Text(w, "suffix", s->suffix());
            }
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i) Text(w, "item", c->itemText(i));
            if (auto* t = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < t->count(); ++i) {
                    Text(w, "tab", t->tabText(i));
                    Text(w, "tab toolTip", t->tabToolTip(i));
                }
            if (auto* p = qobject_cast<QProgressBar*>(w)) Text(w, "format", p->format());
            if (auto* v = qobject_cast<QAbstractItemView*>(w)) Headers(v);
            for (QAction* a : w->actions()) Action(a);
        }
    }

    // A file dialog's title and the descriptions of its filters ("Description (*.ext)|*.ext|..."),
    // whose patterns are no words.
    void FileDialog(const FileDialogState& dlg)
    {
        static const QRegularExpression pattern(QStringLiteral("\\*\\.\\w+"));
        const QString where = QStringLiteral("file dialog");
        Text(where, "title", dlg.Title);
        Text(where, "filter", QString(dlg.Filter).remove(pattern));
    }
};

} // namespace UntranslatedWalk

namespace uw = UntranslatedWalk;

class TestUntranslated : public QObject, private MainWindowFixture {
    Q_OBJECT
private:
    uw::MarkingTranslator* marks = nullptr;

private Q_SLOTS:
    void init()
    {
        // The English catalogue below the marks: the help page and whatever asks for the language
        // take English.
        QVERIFY(SetInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::English));
        marks = new uw::MarkingTranslator;
        QVERIFY(marks->LoadProgramCatalogue());
        QVERIFY(QCoreApplication::installTranslator(marks));
        QVERIFY(StartWindow());
    }
    void cleanup()
    {
        const QString failures = FinishWindow();
        QCoreApplication::removeTranslator(marks);
        delete marks;
        marks = nullptr;
        QVERIFY(SetInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::Russian));
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    // The marks reach the screen at all: a page's button and a menu's title carry them.
    void marksReachTheScreen()
    {
        QVERIFY(form->tablePage->Control<QPushButton>("RunButton")->text().startsWith(uw::kOpen));
        QVERIFY(form->menuBar()->actions().first()->text().startsWith(uw::kOpen));
        QVERIFY(uw::Bypasses(QStringLiteral("Subtitle")));
        QVERIFY(!uw::Bypasses(QStringLiteral("⟦Save to disk⟧: ⟦Error Plot⟧")));
        QVERIFY(!uw::Bypasses(QStringLiteral(" X ")));
        QVERIFY(!uw::Bypasses(QStringLiteral(" An")));
        QVERIFY(uw::Bypasses(QStringLiteral("⟦Plots⟧ Графики")));
        QVERIFY(!uw::Bypasses(QStringLiteral("-1.5E+03")));
        QVERIFY(uw::Bypasses(QStringLiteral(" Fitora:  NoName")));
    }

    // Every page, the status bar, the busy bar and every menu, with their actions.
    void windowPagesAndMenus()
    {
        // The busy bar's progress and its Cancel button are hidden until work runs: shown here.
        Q_EMIT form->Work()->Progress(3, 10);
        // The recent files' submenu fills itself as it opens.
        Q_EMIT form->RecentMenu()->aboutToShow();
        uw::Walk walk;
        walk.Widget(form);
        for (QAction* a : form->menuBar()->actions())
            if (QMenu* m = a->menu()) walk.Menu(m);
        walk.Menu(form->PointGridMenu);
        for (QAction* a : form->findChildren<QAction*>()) walk.Action(a);
        QVERIFY2(walk.Passed(), "texts outside translation, listed above");
    }

    // The same after two runs kept for comparison and an index scan: the result's grids and
    // lists, the comparison's figures and the scan's table have their titles now.
    void afterRunsKeptFitsAndAScan()
    {
        RunAndKeep(30, {0, 4}, 3);
        QCOMPARE(form->Kept().Size(), 2);
        form->actionScanIndex->trigger();
        QTRY_VERIFY(!form->Busy());
        QTRY_COMPARE(form->Pages->currentWidget(), static_cast<QWidget*>(form->indexChoicePage));
        uw::Walk walk;
        walk.Widget(form);
        QVERIFY2(walk.Passed(), "texts outside translation, listed above");
    }

    // The dialogs the window opens without a file: about, help, the report's conclusions and its
    // file dialog, the import's separators, the image export's choices and its file dialog.
    void dialogs()
    {
        uw::Walk walk;
        AboutDialog about(form);
        walk.Widget(&about);

        form->actionHelp->trigger();
        auto* help = form->findChild<HelpWindow*>();
        QVERIFY(help);
        walk.Widget(help);
        help->close();

        bool reportShown = false;
        modal->AnswerWindow([&](QObject* w) {
            auto* d = qobject_cast<QWidget*>(w);
            reportShown = d != nullptr;
            if (d) walk.Widget(d);
            return int(QDialog::Accepted);
        });
        modal->AnswerSave(std::nullopt);
        form->actionReportPdf->trigger();
        QVERIFY(reportShown);
        QVERIFY(!modal->FileDialogs.isEmpty());
        walk.FileDialog(modal->FileDialogs.last());

        bool importShown = false;
        modal->AnswerWindow([&](QObject* w) {
            auto* d = qobject_cast<ImportDialog*>(w);
            importShown = d != nullptr;
            if (d) walk.Widget(d);
            return 0;
        });
        form->actionImport->trigger();
        QVERIFY(importShown);

        const QTemporaryDir dir;
        bool exportShown = false;
        modal->AnswerSave(dir.filePath(QStringLiteral("plot.png")));
        modal->AnswerWindow([&](QObject* w) {
            auto* d = qobject_cast<ImageExportDialog*>(w);
            exportShown = d != nullptr;
            if (d) walk.Widget(d);
            return 0;
        });
        form->Pages->setCurrentWidget(form->journalPage);
        form->actionSaveGraphs->trigger();
        QVERIFY(exportShown);
        walk.FileDialog(modal->FileDialogs.last());

        QVERIFY2(walk.Passed(), "texts outside translation, listed above");
    }

    // The program's message box: its title and its buttons (the text is the caller's).
    void messageBoxes_data()
    {
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<MessageButtons>("buttons");
        QTest::newRow("warning, yes/no/cancel") << MessageKind::Warning << MessageButtons::YesNoCancel;
        QTest::newRow("error, OK") << MessageKind::Error << MessageButtons::Ok;
        QTest::newRow("information, OK") << MessageKind::Information << MessageButtons::Ok;
    }
    void messageBoxes()
    {
        QFETCH(MessageKind, kind);
        QFETCH(MessageButtons, buttons);
        QtModal boxes;
        uw::Walk walk;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = true;
            walk.Text(box, "windowTitle", box->windowTitle());
            for (QAbstractButton* b : box->buttons()) walk.Text(b, "text", b->text());
            box->reject();
        });
        boxes.Message(kind, uw::kOpen + QStringLiteral("text") + uw::kClose, buttons);
        QVERIFY(shown);
        QVERIFY2(walk.Passed(), "texts outside translation, listed above");
    }
};

QTEST_MAIN(TestUntranslated)
#include "tst_Untranslated.moc"
