#pragma once
// A fresh main window (with a fresh document) for each GUI test: Russian locale,
// the scripted modal seam, the window shown and active.
#include "app/MainWindow.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "editor/ImportDialog.h"
#include "support/ScriptedModal.h"
#include "app/TablePage.h"
#include "editor/TableEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

class MainWindowFixture {
protected:
    ScriptedModal* modal = nullptr;
    MainWindow* form = nullptr;

    // The caption as the window shows it: Qt's "[*]" turned into the asterisk or dropped.
    QString Caption() const { return form->windowHandle() ? form->windowHandle()->title() : QString(); }

    bool StartWindow()
    {
        UseTestSettings();
        SetUserLocale(QLocale(QStringLiteral("ru_RU")));
        modal = new ScriptedModal;
        form = new MainWindow;
        form->show();
        if (!QTest::qWaitForWindowExposed(form)) return false;
        form->activateWindow();
        return QTest::qWaitForWindowActive(form);
    }

    // The settings store of the tests (under ~/.qttest), never the user's, cleared so that every
    // window starts with the defaults.
    static void UseTestSettings()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).clear();
    }

    // Closes the window; returns what the scripted seam found wrong (empty when all went as planned).
    QString FinishWindow()
    {
        const QString failures = modal->Done() ? QString() : modal->Failures.join(QLatin1Char('\n'));
        delete form;
        delete modal;
        form = nullptr;
        modal = nullptr;
        return failures;
    }

    // A table of `count` points with a trend and a period of 7, then a run of each method with
    // index n from the window's own controls, each result kept for comparison.
    void RunAndKeep(int count, std::initializer_list<int> methods, int n)
    {
        PointTable points;
        for (int i = 0; i < count; ++i) points.append({Extended(i) / 4, 1 + Extended(i % 7) / 3 + Extended(i) / 10});
        form->Doc().SetPoints(points);
        form->Editor()->TableToGrid();
        auto* method = form->tablePage->Control<QComboBox>("MethodChoice");
        for (const int m : methods) {
            method->setCurrentIndex(m);
            Q_EMIT method->activated(m);
            form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QString::number(n));
            form->actionRun->trigger();
            QTRY_VERIFY(!form->Busy());
            QVERIFY(form->Doc().Outcome().IsFitted());
            form->actionKeepFit->trigger();
        }
    }

    // Queues the answer of the import's separator dialog: the given choice (0 paragraph, 1 TAB,
    // 2 ";", 3 other) confirmed with its OK button, which then reads the file it is given or asks for.
    void AnswerSeparatorDialog(int item)
    {
        modal->AnswerWindow([item](QObject* w) {
            auto* dlg = qobject_cast<ImportDialog*>(w);
            if (!dlg) return 0;
            dlg->SetItemIndex(item);
            QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
            return int(dlg->result());
        });
    }
};
