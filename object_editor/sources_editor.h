#pragma once

// The sources of financing of one section, beside the section's split on a
// section page of step 3: source, type (from the source's type list, or free
// text where it has none) and amount, added or replaced with "+", deleted
// with "-". Every change goes into the element first; the grid is rebuilt
// from it and keeps, per row, the entry it shows.

#include "element_amounts.h"
#include "xml_document.h"

#include <QGroupBox>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace object_editor {

class AmountBox;

class SourcesEditor : public QGroupBox {
    Q_OBJECT
public:
    SourcesEditor(core::AppState& state, ui::Messages& messages, QWidget* parent = nullptr);

    void setElement(xml::Node element) { element_ = element; }
    void setSection(int section) { section_ = section; }
    int section() const { return section_; }
    // The split's sum of the section (row 5 of "За раздела"), for the
    // amount still to be financed.
    std::function<qint64()> splitSum;

    void FillFinSources();
    void FillSourceTypes(const QString& srcId);
    void InitSourcesGrid();
    // The section's entries into the grid, and their sum into "СУМА".
    void RebuildList();
    qint64 CalculateSrc() const;

    // The handlers, also for tests.
    void addClicked();
    void deleteClicked();
    void gridClicked(int row);

    QComboBox* cmbFinSources() const { return cmbFinSources_; }
    QComboBox* cmbNomenc() const { return cmbNomenc_; }
    QLineEdit* txtOther() const { return txtOther_; }
    bool typesAreFreeText() const { return freeText_; }
    QLineEdit* txtRazSum() const { return txtRazSum_; }
    AmountBox* txtSuma() const { return txtSuma_; }
    QPushButton* addButton() const { return cmdAdd_; }
    QPushButton* deleteButton() const { return cmdDel_; }
    QTableWidget* grid() const { return grdSources_; }
    const SourceStash& stash() const { return stash_; }
    // The entry a grid row shows; null for the blank last row.
    xml::Node rowEntry(int row) const;

signals:
    void edited();

private:
    void setRowCount(int rows);

    core::AppState& state_;
    ui::Messages& messages_;
    xml::Node element_;
    int section_ = 0;
    bool freeText_ = false;
    SourceStash stash_;
    QList<xml::Node> rowEntries_;

    QComboBox* cmbFinSources_;
    QComboBox* cmbNomenc_;
    QLineEdit* txtOther_;
    QLineEdit* txtRazSum_;
    AmountBox* txtSuma_;
    QPushButton* cmdAdd_;
    QPushButton* cmdDel_;
    QTableWidget* grdSources_;
};

} // namespace object_editor
