/*
 * Plays the main window for the dispatch tests by keeping a report kind, two trees and check
 * boxes, and rebuilding three grids from them. A change of kind or check box, or a click on a node
 * with a new key, ends in refresh(), which takes the section from the fixture's state. Setting the
 * section or selecting a node rebuilds nothing by itself: a treeClick() must follow, and it skips
 * the refresh while CurPath still equals the selected key.
 */
#include "fake_host.h"

#include "app_state.h"

namespace forms_test {

FakeHost::FakeHost(FormsFixture& fx) : fx_(fx)
{
    fx_.setApendixes({{"1", "Спецификация на ремонтите", "О"}, {"2", "Спецификация на пътищата", "П"}});
    const int root = classTree_.add(-1, "/positions", "Всички раздели");
    classTree_.add(root, "/positions/dir[@id='1']", "Министерство");
    const int s1 = specTree_.add(-1, "/1#", "Ремонти");
    specTree_.add(s1, "/1#/dir[@id='1']", "Училища");
    const int s2 = specTree_.add(-1, "/2#", "Пътища");
    specTree_.add(s2, "/2#/dir[@id='2']", "Улици");
    classTree_.select(0);
    specTree_.select(0);
    // Comes last, because the fill reads the selection and top nodes of specTree_. It uses the
    // default sectionsWithData, so a test that changes the set needs another refresh.
    refresh();
}

void FakeHost::selectByKey(const QString& key)
{
    currentTree().select(currentTree().indexOf(key));
    // An empty CurPath lets treeClick() refresh even when the node was already shown.
    fx_.state().CurPath.clear();
    treeClick();
}

void FakeHost::setReportKind(int kind)
{
    if (kind == kind_)
        return;
    // Must precede currentTree(), which picks the tree by kind_.
    kind_ = kind;
    // The selector's Click builds the tree of the kind and shows its root.
    currentTree().select(currentTree().isEmpty() ? -1 : 0);
    fx_.state().CurPath = currentTree().selectedKey();
    refresh();
}

bool FakeHost::checkBox(excel_forms::CheckBox box) const
{
    switch (box) {
    case excel_forms::CheckBox::Objects: return objects_;
    case excel_forms::CheckBox::Sums: return sums_;
    case excel_forms::CheckBox::Spesifications: return specs_;
    }
    return false;
}

void FakeHost::setCheckBox(excel_forms::CheckBox box, bool ticked)
{
    bool& b = box == excel_forms::CheckBox::Objects ? objects_ : box == excel_forms::CheckBox::Sums ? sums_ : specs_;
    if (b == ticked)
        return;
    b = ticked;
    refresh();
}

void FakeHost::treeClick()
{
    // Clicks count from 1, including those that refresh nothing. The throw comes before CurPath
    // changes, so the state keeps the old key.
    if (++treeClicks_ == throwOnTreeClick)
        throw std::runtime_error("refresh failed");
    const QString key = currentTree().selectedKey();
    if (fx_.state().CurPath == key)
        return;
    fx_.state().CurPath = key;
    refresh();
}

const grid::GridData& FakeHost::grid(int kind) const
{
    return kind == 1 ? pos_ : kind == 2 ? apendix_ : raz_;
}

excel_forms::ProgressSink& FakeHost::progress()
{
    // Set anew at each request, so a failure planned for one kind does not carry over to the next
    // form.
    progress_.failAt = kind_ == failingKind ? 2 : -1;
    printedWhileVisible.append(visible ? "visible" : "hidden");
    return progress_;
}

QString FakeHost::periodText() const
{
    static const QStringList items = {"План / корекция", "I тримесечие", "II тримесечие", "III тримесечие",
                                      "IV тримесечие"};
    return items.value(fx_.state().WorkPart);
}

bool FakeHost::sectionShows(int s) const
{
    const int shown = fx_.state().CurSection;
    // Section 0 shows every section with data; with data in 1 and 2, section 3 shows nothing.
    return sectionsWithData.contains(s) && (shown == 0 || shown == s);
}

void FakeHost::refresh()
{
    ++refreshes;
    const int section = fx_.state().CurSection;
    static const QStringList captions = {"Всички раздели", "Раздел А", "Раздел Б", "Раздел В", "Раздел Г"};
    bool any = false;
    for (int s = 1; s <= 4; ++s)
        any = any || sectionShows(s);

    RazGrid raz(3);
    PosGrid pos(4);
    ApendixGrid apendix;
    // A child node or no selection leaves the specification grid without rows. The selection is
    // tested first, and specificationWithData must be a valid index among the top nodes.
    const bool specShown = specTree_.selected() >= 0 &&
                           specTree_.selected() == specTree_.topNodes().at(specificationWithData);
    if (any && sums_) {
        raz.caption(captions[section], {"100", "", "100"});
        pos.caption(captions[section], {"100"}, {"0"});
        if (specShown)
            apendix.groupWithSums(" Спецификация на ремонтите", {"100", "", "100", "", "", ""});
    }
    if (objects_) {
        for (int s = 1; s <= 4; ++s) {
            if (!sectionShows(s))
                continue;
            const QString id = QString::number(10 + s);
            raz.object(id, "Обект " + id, {"100", "", "100"});
            pos.object(id, "Обект " + id, "2014", "2014", {"100"}, {"0"}, "Варна", "");
            if (specShown)
                apendix.object(id, "Обект " + id, {"2014/2014", "1", "100", "100"});
        }
    }
    // The members are overwritten in place, so a reference taken earlier from grid() now shows the
    // new rows.
    raz_ = raz.build();
    pos_ = pos.build();
    apendix_ = apendix.build();
    // As the fills leave it: the specification whose rows the grid holds.
    fx_.state().CurApendixKey = kind_ == 2 ? specTree_.selectedKey() : QString();
}

} // namespace forms_test
