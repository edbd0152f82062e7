#include "source_breakdown.h"

#include "app_state.h"
#include "numbers.h"
#include "structure.h"
#include "xml_document.h"
#include "xml_names.h"

#include <QSet>

namespace names = core::names;

namespace excel_forms {

namespace {

// Objects at any depth of the directories, in document order. An object
// holds no object, so its own subtree is not searched.
template <typename Visit>
void forEachElement(const xml::Node& node, const Visit& visit)
{
    for (xml::Node child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.name() == names::kElement)
            visit(child);
        else
            forEachElement(child, visit);
    }
}

} // namespace

SourceBreakdown::SourceBreakdown(const core::AppState& state) : state_(state) {}

void SourceBreakdown::index() const
{
    indexed_ = true;
    const int part = state_.WorkPart;
    const QString quarter = part >= 1 && part <= 4 ? *names::kQuarters[part - 1] : QString();
    const xml::Node root = state_.ElmDoc.root();
    if (root.isNull())
        return;
    forEachElement(root, [&](const xml::Node& element) {
        QVector<Entry>& list = entries_[element.attr(names::kId)];
        for (xml::Node group = element.firstChildElement(names::kGroup); !group.isNull();
             group = group.nextSiblingElement(names::kGroup)) {
            const QString section = group.attr(names::kId);
            for (xml::Node raz = group.firstChildElement(names::kRaz); !raz.isNull();
                 raz = raz.nextSiblingElement(names::kRaz))
                for (xml::Node src = raz.firstChildElement(names::kSrc); !src.isNull();
                     src = src.nextSiblingElement(names::kSrc))
                    list.append({section, src.attr(names::kId), src.attr(names::kType),
                                 core::ToInt32Or(quarter.isEmpty() ? src.text() : src.attr(quarter), 0)});
        }
    });
}

QString SourceBreakdown::Text(const QString& objectId, const xml::Node& source) const
{
    if (!indexed_)
        index();
    const auto it = entries_.constFind(objectId);
    if (it == entries_.constEnd())
        return {};
    const QString sourceId = source.attr(names::kId);
    const int section = state_.CurSection;
    const QString sectionId = QString::number(section);

    QString text;
    QSet<QString> listed;
    int count = 0;
    qint64 lastAmount = 0;
    for (const Entry& e : *it) {
        if (e.sourceId != sourceId || (section != 0 && e.section != sectionId) || listed.contains(e.type))
            continue;
        listed.insert(e.type);
        qint64 amount = e.amount;
        if (section == 0) {
            amount = 0;
            for (const Entry& other : *it)
                if (other.sourceId == sourceId && other.type == e.type)
                    amount += other.amount;
        }
        // Unknown sources and types keep their own id as the label, never
        // the code of the entry before.
        QString srcName, typeName, typeCode = e.type, srcCode;
        core::GetSourceInfo(state_, sourceId, e.type, srcName, typeName, typeCode, srcCode);
        text += QStringLiteral("[") + typeCode + QStringLiteral("] - ") + QString::number(amount) +
                QStringLiteral("; ");
        ++count;
        lastAmount = amount;
    }
    if (count == 1 && lastAmount == 0)
        return QStringLiteral("0");
    return text;
}

} // namespace excel_forms
