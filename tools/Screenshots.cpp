// Plays a short session on the real window and saves one picture per page:
// open a sample project, run a least-squares and a Fourier approximation, plot the table
// and the series, the spectrum and a series from ticked harmonics.
#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "model/BackgroundWork.h"
#include "app/TablePage.h"
#include "app/SeriesPage.h"
#include "app/SpectrumPage.h"
#include "app/HarmonicsPage.h"
#include "app/ReportDialog.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "editor/ImportDialog.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"
#include "support/ScriptedModal.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include "widgets/CheckListModel.h"
#include "model/InterfaceLanguage.h"
#include <clocale>
#include <optional>
#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const std::optional<InterfaceLanguage> language =
        argc == 3 ? InterfaceLanguage::Russian : argc == 4 ? LanguageOfCode(QString::fromLatin1(argv[3])) : std::nullopt;
    if (!language) {
        std::fprintf(stderr, "usage: fitora_screenshots SAMPLE.tf1 OUTPUT-FOLDER [ru|en]\n");
        return 2;
    }
    const QString sample = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // A user of each language, with the numbers of a locale of that language.
    SetInterfaceLanguage(app, *language);
    SetUserLocale(QLocale(*language == InterfaceLanguage::English ? QStringLiteral("en_US") : QStringLiteral("ru_RU")));
    QApplication::setWindowIcon(ProgramIconImage());

    ScriptedModal modal;
    MainWindow form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    auto click = [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
    auto method = [&](int i) {
        form.tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(i);
        Q_EMIT form.tablePage->Control<QComboBox>("MethodChoice")->activated(i);
    };

    modal.AnswerOpen(sample);
    form.actionOpen->trigger();

    // The lesson's comparison: degree 3 against degree 10, and later the Fourier series.
    for (const char* n : {"3", "10"}) {
        form.tablePage->Control<QLineEdit>("IndexEdit")->setText(QLatin1String(n));
        click(form.tablePage->Control<QPushButton>("RunButton"));
        click(form.tablePage->Control<QPushButton>("KeepFitButton"));
    }

    // A least-squares series of degree 7, drawn with the table.
    form.tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("7"));
    click(form.tablePage->Control<QPushButton>("RunButton"));
    form.Pages->setCurrentWidget(form.seriesPage);
    form.seriesPage->Control<QComboBox>("PointLabelsChoice")->setCurrentIndex(1);
    Q_EMIT form.seriesPage->Control<QComboBox>("PointLabelsChoice")->activated(1);
    click(form.seriesPage->Control<QPushButton>("PlotTableButton"));

    // Then the Fourier series: its curve joins the picture, the spectrum and harmonics follow.
    method(4);
    form.tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("12"));
    form.Pages->setCurrentWidget(form.tablePage);
    click(form.tablePage->Control<QPushButton>("RunButton"));
    form.actionKeepFit->trigger();
    form.spectrumPage->Control<QComboBox>("SpectrumLabelsChoice")->setCurrentIndex(1);
    Q_EMIT form.spectrumPage->Control<QComboBox>("SpectrumLabelsChoice")->activated(1);
    click(form.spectrumPage->Control<QPushButton>("PlotSpectrumButton"));

    form.Pages->setCurrentWidget(form.harmonicsPage);
    click(form.harmonicsPage->Control<QPushButton>("PlotTablePointsButton"));
    for (int k : {1, 3}) form.harmonicsPage->BasisItems()->SetChecked(k, true);
    click(form.harmonicsPage->Control<QPushButton>("PlotTickedHarmonicsButton"));

    // The choice of the index for the Fourier series: every n with its errors.
    click(form.tablePage->Control<QPushButton>("ScanButton"));
    while (form.Busy()) QTest::qWait(20);

    // The report of the Fourier series, its conclusions finished in its dialog; one page of it,
    // rendered by poppler's pdftoppm, goes beside the pictures of the pages.
    QTemporaryDir reportDir;
    const QString report = reportDir.filePath(QStringLiteral("report.pdf"));
    modal.AnswerWindow([](QObject* w) {
        auto* dlg = qobject_cast<ReportDialog*>(w);
        if (!dlg) return 0;
        // The student's conclusions, in the language of the pictures.
        dlg->EdConclusions->setPlainText(QCoreApplication::translate(
            "Screenshots",
            "Спектр выделяет гармоники n = 1 и n = 3; остальные коэффициенты на уровне шума. Ряд Фурье с n = 12 "
            "описывает сигнал лучше степенных рядов; по ошибке V рекомендуемый индекс меньше."));
        QTest::mouseClick(dlg->BtnMake, Qt::LeftButton);
        return int(dlg->result());
    });
    modal.AnswerSave(report);
    form.actionReportPdf->trigger();
    {
        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                      QStringLiteral("1"), QStringLiteral("-singlefile"), report,
                      out.filePath(QStringLiteral("report"))});
        if (!render.waitForFinished(60000) || render.exitCode() != 0) {
            std::fprintf(stderr, "pdftoppm could not render the report\n");
            return 1;
        }
    }

    const char* names[] = {"editor", "series", "spectrum", "harmonics", "compare", "index-choice", "journal"};
    for (int i = 0; i < form.Pages->count(); ++i) {
        form.Pages->setCurrentIndex(i);
        QApplication::processEvents();
        QTest::qWait(100);
        const QString file = out.filePath(QStringLiteral("%1.png").arg(QLatin1String(names[i])));
        if (!form.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    // The plots follow the window: the series page on the whole screen, then zoomed into its
    // middle, and the spectrum of a long Fourier series (n = 500) numbered at round steps.
    auto shot = [&](const char* name) {
        QApplication::processEvents();
        QTest::qWait(200);
        return form.grab().save(out.filePath(QStringLiteral("%1.png").arg(QLatin1String(name))));
    };
    form.setGeometry(form.screen()->availableGeometry());
    form.Pages->setCurrentWidget(form.seriesPage);
    if (!shot("maximised")) return 1;
    if (PlotCanvas* g = form.Graphs() ? form.Graphs()->FunctionGraph() : nullptr)
        g->ZoomAt(g->Width() * 0.45, g->Height() * 0.5, 0.25L);
    if (!shot("zoomed")) return 1;
    // A long signal for the crowded spectrum: 1,001 points, so the Fourier series reaches n = 500.
    QTemporaryDir scratch;
    const QString longSignal = scratch.filePath(QStringLiteral("long-signal.tf1"));
    {
        QByteArray text = "PROGRAMM=FITORA02\r\nPROJECT=Long signal\r\n";
        for (int i = 0; i <= 1000; ++i) {
            const double x = 6.283185307179586 * i / 1000;
            const double y =
                std::sin(x) + 0.5 * std::sin(3 * x) + 0.2 * std::cos(40 * x) + 0.05 * std::sin(i * 12.9898);
            auto number = [](double v) { return QByteArray::number(v, 'g', 12).replace('.', ','); };
            text += "X" + QByteArray::number(i) + "=" + number(x) + "\r\nY" + QByteArray::number(i) + "=" + number(y)
                    + "\r\n";
        }
        QFile f(longSignal);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) return 1;
    }
    modal.AnswerOpen(longSignal);
    form.actionOpen->trigger();
    form.tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("500"));
    form.Pages->setCurrentWidget(form.tablePage);
    click(form.tablePage->Control<QPushButton>("RunButton"));
    form.Pages->setCurrentWidget(form.spectrumPage);
    click(form.spectrumPage->Control<QPushButton>("ClearSpectrumButton"));
    click(form.spectrumPage->Control<QPushButton>("PlotSpectrumButton"));
    if (!shot("spectrum-crowded")) return 1;

    // A long run as the user sees it: the busy status, the running bar and its Cancel button.
    form.Pages->setCurrentWidget(form.tablePage);
    SetBusyWorkExtraTime(1500);
    bool busyShot = false;
    QTimer::singleShot(800, &form, [&] { busyShot = shot("busy"); });
    click(form.tablePage->Control<QPushButton>("RunButton"));
    while (form.Busy()) QTest::qWait(20);
    SetBusyWorkExtraTime(0);
    if (!busyShot) return 1;

    if (!modal.Done()) {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(modal.Failures.join(QLatin1Char('\n'))));
        return 1;
    }
    return 0;
}
