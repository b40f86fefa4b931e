#pragma once
// The page "Анализ гармоник": the list of the last run's coefficients with a check mark
// each, and the series plotted from all of them or from the ticked ones.
#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTreeWidget;
class StaticText;

class HarmonicsPage : public QWidget {
    Q_OBJECT
public:
    explicit HarmonicsPage(QWidget* parent = nullptr);

    QTreeWidget* LViewBasis;
    QPushButton* BtnShowAllPoint;
    StaticText* STxtLampBasis;
    QPushButton* BtnShowAllBasis;
    QPushButton* BtnShowBasis;
    QPushButton* BtnBasisClean;
    QPushButton* BtnFitBasis;
    QPushButton* BtnSaveBasisAsJPEG;
    QWidget* PanelBasis;

    // One unticked row per coefficient, without a signal for each row put in.
    void SetBasisList(const QList<QStringList>& items);

private:
    // The list just wide enough for its shown columns and the scroll bar.
    void FitListWidth();
};
