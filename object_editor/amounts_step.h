#pragma once

// Step 3 of the wizard, the financial part: per cost type the estimate, the
// amount assimilated before the year, the annual task (all sections) and
// the remainder; the sections the object falls in; per section its split by
// cost type and its sources of financing. Every edit but the import share
// goes into the element at once.

#include "element_amounts.h"
#include "step_validation.h"
#include "xml_document.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}

namespace object_editor {

class AmountBox;
class AttributeFrame;
class SectionBox;
class SourcesEditor;

class AmountsStep : public QWidget {
    Q_OBJECT
public:
    using Boxes = std::array<AmountBox*, 6>; // rows 1..4, sum row 5

    AmountsStep(core::AppState& state, ui::Messages& messages, const AttributeFrame& attributes,
                QWidget* parent = nullptr);

    void setElement(xml::Node element);
    // While this button has the focus, nothing is asked: the user is leaving.
    void setCancelButton(QAbstractButton* button) { cancel_ = button; }

    // The refresh of the tab shown (the general page or a section page).
    void FormStep3();
    // Estimates, assimilated amounts, annual tasks and remainders from the
    // element, into the four arrays.
    AmountRows SumFieldsAll();
    // The Click of the tab strip: shows the page of the tab, or the red hint
    // for a section the object is not in.
    void TabClicked();
    int currentSection() const { return currentSection_; }

    // Step 2's fill ticks the boxes of the sections the element holds.
    void setSectionBoxesFromElement();
    // "Замразен" ticked: the object leaves every section.
    void untickAllSections();

    // The window's part of a step-3 validation, run once before the checks:
    // an empty import share becomes "0"; a frozen or future object has no
    // import share and no section; the arrays are refreshed.
    void normaliseForValidation(bool frozenOrFuture);
    Step3Fields step3Fields(bool future, bool stop) const;

    // Commits the amount box that has the focus and settles a pending
    // question, before any action that reads the element.
    void flushEdits();
    bool hasPendingQuestion() const { return pending_.has_value(); }
    // When an amount was refused and its message not yet shown: shows it,
    // gives the refused box the focus back with its whole text selected, and
    // returns true; the caller then stops instead of going on.
    bool showRefusal();

    // The box handlers, also for tests.
    void estimateLeft(int row);
    void assimilatedLeft(int row);
    void splitLeft(int row);
    void importLeft();
    void investSumLeft();

    QTabBar* tabs() const { return tabs_; }
    QWidget* generalPage() const { return general_; }
    QWidget* sectionPage() const { return section_; }
    QWidget* shownPage() const;
    const Boxes& txtPosTotal() const { return total_; }
    const Boxes& txtPosAssim() const { return assim_; }
    const Boxes& txtPosYear() const { return year_; }
    const Boxes& txtPos() const { return split_; }
    const Boxes& txtPosOst() const { return ost_; }
    SectionBox* chkPage(int section) const { return pages_[section]; }
    AmountBox* txtImportSuma() const { return import_; }
    AmountBox* txtInvestSum() const { return invest_; }
    QGroupBox* investFrame() const { return investFrame_; }
    SourcesEditor* sources() const { return sources_; }

signals:
    // An edit asks for step 3 to be validated again.
    void step3Edited();
    void helpChanged(const QString& text, const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PendingErase {
        int row;
        QString text;
        QString previous;
    };

    void build();
    void showRows(const Boxes& boxes, const AmountRows::Row& values);
    std::optional<QString> acceptAmount(AmountBox* box);
    QList<int> costTypesToErase(int row, const QString& text) const;
    void applyEstimate(int row, const QString& text, const QList<int>& keep);
    void resolvePending();
    bool userIsLeaving() const;
    bool startYearKnown(int* year) const;
    void sectionToggled(int section, bool ticked);
    void editedStep3();
    void refreshSplit();

    core::AppState& state_;
    ui::Messages& messages_;
    const AttributeFrame& attributes_;
    xml::Node element_;
    QAbstractButton* cancel_ = nullptr;
    int currentSection_ = 0;
    bool quiet_ = false;
    QPointer<AmountBox> refused_; // the box whose refusal is not yet shown
    std::optional<PendingErase> pending_;

    QTabBar* tabs_;
    QStackedWidget* stack_;
    QWidget* general_;
    QWidget* section_;
    QWidget* blank_;
    Boxes total_{}, assim_{}, year_{}, split_{}, ost_{};
    std::array<SectionBox*, 5> pages_{};
    AmountBox* import_;
    AmountBox* invest_;
    QGroupBox* investFrame_;
    SourcesEditor* sources_;
};

} // namespace object_editor
