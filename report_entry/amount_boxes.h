#pragma once

// The frame "Разпределение разходи в раздела (с натрупване)": for the object
// and section shown, the plan of each cost type, the amounts reached by the
// end of each quarter, the remainder, and the sum row; in edit mode the
// working quarter's boxes take the new amounts, which go straight into the
// data document with their carry-forward.

#include "entry_context.h"

#include <QGroupBox>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;

namespace report_entry {

class AmountBoxes : public QGroupBox {
    Q_OBJECT
public:
    // Rows 1..4 are the cost types in the order of the structure file, row
    // 5 their sums; columns are the plan, quarters I..IV and the remainder.
    static constexpr int kRows = 5;

    AmountBoxes(EntryContext& context, QWidget* parent = nullptr);

    QLineEdit* txtCurR(int row) const;           // plan of the section
    QLineEdit* txtCurRu(int quarter, int row) const; // quarter 1..4
    QLineEdit* txtCurOst(int row) const;         // remainder
    QLabel* quarterLabel(int quarter) const;     // lbl1..lbl4

    // Activation: the working quarter's label bold and green, its boxes white.
    void markWorkingQuarter();
    // Every box "0".
    void showZeros();
    // The boxes of LoadObjectData; every quarter box ends disabled.
    void showCosts(const SectionCosts& costs);
    // The sum row: each column's rows 1..4 added.
    void setSumRow();
    void resetRemainderColours();
    // Negative remainders of rows 1..4 coloured, and the remainder sum box
    // whenever one is and the sum is not 0.
    void refreshRemainderColours();
    // Edit mode opens the working quarter's boxes of rows with a plan.
    void setEditable(bool on);
    QLineEdit* firstEnabledBox() const;

    // The leave step of a box of the working column: checks the text,
    // shows the remainder and writes the amount with its carry-forward.
    // False (after its message) when the text was refused.
    bool leaveStep(int row, std::int32_t* value = nullptr);

    // Rows 1..4 of the working quarter added; 0 when one of them is not a
    // valid amount or there is no working quarter.
    std::int64_t SumCurrentQuarter() const;

    // Drops leave steps still queued (after "Отказ" or a reload).
    void dropPendingLeaves() { ++generation_; }

    static QColor negativeColour();

signals:
    void valueAccepted();
    void valueRefused();
    // Down or Enter below the last open box: on into the sources grid.
    void leaveForward();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* makeBox(bool quarter);
    int rowOf(const QLineEdit* box) const;
    int quarterOf(const QLineEdit* box) const;
    void queueLeave(QLineEdit* box);
    void setBack(QLineEdit* box, const QColor& colour);
    QColor buttonFace() const;
    QColor infoBack() const;

    EntryContext& ctx_;
    std::array<QLineEdit*, kRows> plan_{};
    std::array<std::array<QLineEdit*, kRows>, 4> quarters_{};
    std::array<QLineEdit*, kRows> remainder_{};
    std::array<QLabel*, 4> labels_{};
    bool inLeave_ = false;
    quint64 generation_ = 0;
};

} // namespace report_entry
