#pragma once
// The page "Выбор индекса": E(n) and V(n) of the index scan against n, the recommended index
// marked and the ill-conditioned indices shaded, and a table of n, E, V, M and the digits whose
// row, chosen with Enter or a double click, is the index the window then runs.
#include "app/Page.h"
#include "model/IndexScan.h"

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class PlotCanvas;

class IndexChoicePage : public Page {
    Q_OBJECT
public:
    explicit IndexChoicePage(QWidget* parent = nullptr);
    ~IndexChoicePage() override;


    void CreatePlots();
    PlotCanvas* ScanGraph() const { return m_graph.get(); }

    // Shows a finished scan in the plot and the table, the recommended row current.
    void Show(const IndexScanResult& scan);
    // The n whose point is nearest to the plot's pixel column x; 0 for none.
    int IndexAtPixel(int x) const;
    // The n of the current row; 0 for none.
    int SelectedIndex() const;
    // Puts the keyboard focus on the table.
    void FocusTable();
    // The table as TAB text with its header row.
    QString CopyText() const;

Q_SIGNALS:
    // The user chose the index n to run.
    void IndexChosen(int n);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The table's column titles, also the header row of its copy.
    static QStringList ColumnTitles();
    QPushButton* m_scanButton;
    QPushButton* m_fitScanViewButton;
    QPushButton* m_saveScanPlotButton;
    QWidget* m_scanPlotPanel;
    QTableWidget* m_scanTable;
    QLabel* m_scanNote;
    void Draw();
    std::unique_ptr<PlotCanvas> m_graph;
    IndexScanResult m_scan;
};
