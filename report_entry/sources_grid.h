#pragma once

// The frame "Източници на финансиране в раздела (с натрупване)": the
// sources of financing of the object's section with their task and the
// amounts reached by the end of each quarter. In edit mode the editor over
// the working quarter's column takes the new amounts, which go straight into
// the data document with their carry-forward.

#include "entry_context.h"

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QLineEdit;
class QTableWidget;

namespace report_entry {

class SourcesGrid : public QGroupBox {
    Q_OBJECT
public:
    SourcesGrid(EntryContext& context, QWidget* parent = nullptr);

    QTableWidget* grdSources() const { return grid_; }
    QLineEdit* txtRaz() const { return editor_; }

    // The working quarter's amount of the cost types, for a section with a
    // single source (its cell then needs no typing).
    void setSumProvider(std::function<std::int64_t()> provider) { sum_ = std::move(provider); }
    // Header colours and weight follow the quarter labels of the boxes.
    void markWorkingQuarter(const QList<QColor>& headerColours, const QList<bool>& headerBold);

    // Back to the header row only.
    void grdSourcesInitGrid();
    void load(const QList<SourceLine>& sources);
    void setEditable(bool on);
    int sourceRows() const;

    // From the last box of the working column: the first source row's cell;
    // with no source rows the focus goes on to "Запис" (leaveForward).
    void enterFromBoxes();
    // "Запис": the texts of the working quarter's cells, rows 1..n.
    QStringList quarterCells() const;
    // Writes what the editor holds, as leaving the cell would.
    // False (after its message) when the editor holds a refused text.
    bool commitPending();
    // Makes the 1-based data row current and opens its cell.
    void openRow(int row);
    // The widths of the window's resize step.
    void resizeColumns();

signals:
    // Down or Enter on the last source row: on to "Запис".
    void leaveForward();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int workingColumn() const { return ctx_.K + 1; }
    void cellEntry();
    void placeCellEditor();
    bool commitEditor();
    void hideEditor();
    void moveRow(int delta);
    void fillSingleSourceSum();

    EntryContext& ctx_;
    QTableWidget* grid_;
    QLineEdit* editor_;
    std::function<std::int64_t()> sum_;
    int editorRow_ = -1; // 0-based row the editor stands over; -1 none
    bool editorDirty_ = false;
    bool inCommit_ = false;
    quint64 generation_ = 0;
};

} // namespace report_entry
