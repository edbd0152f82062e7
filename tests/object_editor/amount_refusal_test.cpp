// A refused amount with the real message boxes: after the box's OK the
// window gets the focus back from the window system, and the refused box
// must then hold its whole text selected, so that the user's correction
// replaces it instead of being appended to it.

#include "amounts_step.h"
#include "attribute_frame.h"
#include "edit_session.h"
#include "editor_fixture.h"
#include "editor_widgets.h"
#include "frm_wizard_new.h"
#include "qt_messages.h"
#include "sources_editor.h"
#include "texts.h"
#include "widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>

using namespace object_editor;
using namespace editor_tests;

namespace {

// The real boxes, with a record of what they said.
class RecordingBoxes : public ui::QtMessages {
public:
    ui::Answer ask(const ui::MessageBox& box) override
    {
        texts << box.text;
        return ui::QtMessages::ask(box);
    }
    QStringList texts;
};

struct RealWizard {
    DemoProgram demo;
    RecordingBoxes boxes;
    std::unique_ptr<FrmWizardNew> w;
    explicit RealWizard(const QString& id)
    {
        demo.state.CurObjectID = id;
        w = std::make_unique<FrmWizardNew>(demo.state, boxes);
    }
    bool open() { return w->load() && ShowActive(*w); }
    AmountsStep* amounts() const { return w->amounts(); }
};

// Runs `trigger`, which shows the refusal's box, and answers it with OK as
// a user does; the window under it then gets the focus back.
bool AnswerTheBox(const std::function<void()>& trigger)
{
    return WhenModalOpens<QMessageBox>(trigger, [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
}

// Key by key, as typed; also letters beyond ASCII.
void Type(QWidget* box, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void TypeInto(QWidget* box, const QString& text)
{
    Enter(box);
    ProcessQueued(); // the selection of entering
    Type(box, text);
}

struct BoxCase {
    const char* name;
    QString object;                                  // "" for a new one
    std::function<void(RealWizard&)> show;           // brings the box up
    std::function<AmountBox*(RealWizard&)> box;
    Qt::Key leave;
};

} // namespace

TEST(AmountRefusal, TheRefusedBoxComesBackWithItsWholeTextSelected)
{
    const BoxCase cases[] = {
        {"estimate of a new object", QString(), [](RealWizard& z) { z.w->showStep(3); },
         [](RealWizard& z) { return z.amounts()->txtPosTotal()[1]; }, Qt::Key_Return},
        {"assimilated", QStringLiteral("11"), [](RealWizard& z) { z.w->showStep(3); },
         [](RealWizard& z) { return z.amounts()->txtPosAssim()[1]; }, Qt::Key_Return},
        {"split of a section", QStringLiteral("11"),
         [](RealWizard& z) {
             z.w->showStep(3);
             z.amounts()->tabs()->setCurrentIndex(1);
         },
         [](RealWizard& z) { return z.amounts()->txtPos()[1]; }, Qt::Key_Return},
        {"import share", QStringLiteral("11"), [](RealWizard& z) { z.w->showStep(3); },
         [](RealWizard& z) { return z.amounts()->txtImportSuma(); }, Qt::Key_Return},
        {"investment project's total", QStringLiteral("11"),
         [](RealWizard& z) {
             z.w->attributes()->chkInvProject()->setChecked(true);
             z.w->showStep(3);
         },
         [](RealWizard& z) { return z.amounts()->txtInvestSum(); }, Qt::Key_Tab},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        RealWizard z(c.object);
        ASSERT_TRUE(z.open());
        c.show(z);
        AmountBox* box = c.box(z);
        ASSERT_TRUE(box->isEnabled() && box->isVisible());

        TypeInto(box, QStringLiteral("1000"));
        QTest::keyClick(box, c.leave);
        ASSERT_FALSE(box->hasFocus());
        ASSERT_EQ(box->text(), QStringLiteral("1000"));

        // "2ООО" with Cyrillic О: refused, the box shows 1000 again.
        TypeInto(box, QStringLiteral("2ООО"));
        ASSERT_EQ(box->text(), QStringLiteral("2ООО"));
        QTest::keyClick(box, c.leave);
        ASSERT_TRUE(AnswerTheBox([] { ProcessQueued(); }));
        ASSERT_EQ(z.boxes.texts, QStringList{texts::badAmount()});
        ProcessQueued();
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), QStringLiteral("1000"));
        EXPECT_EQ(box->selectedText(), QStringLiteral("1000"));

        // The correction replaces the old value.
        Type(box, QStringLiteral("2000"));
        EXPECT_EQ(box->text(), QStringLiteral("2000"));
    }
}

TEST(AmountRefusal, TheSourceAmountRefusedByPlusIsSelected)
{
    RealWizard z(QStringLiteral("11"));
    ASSERT_TRUE(z.open());
    z.w->showStep(3);
    z.amounts()->tabs()->setCurrentIndex(1);
    SourcesEditor* src = z.amounts()->sources();
    src->cmbFinSources()->setCurrentIndex(0);
    src->cmbNomenc()->setCurrentIndex(0);
    AmountBox* box = src->txtSuma();
    Enter(box);
    ProcessQueued();
    box->selectAll();
    Type(box, QStringLiteral("2ООО"));
    ASSERT_TRUE(AnswerTheBox([&] { QTest::keyClick(box, Qt::Key_Return); }));
    ASSERT_EQ(z.boxes.texts, QStringList{texts::badAmount()});
    ProcessQueued();
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("2ООО"));
    Type(box, QStringLiteral("2000"));
    EXPECT_EQ(box->text(), QStringLiteral("2000"));
}
