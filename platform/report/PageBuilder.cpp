/*
 * Turns a report layout and its query rows into positioned page items. arrange filters the rows
 * and stable-sorts them by group keys and then the sort field; totals computes the report footer's
 * figures from the arranged rows. build walks the rows, placing a group header whenever a group's
 * value changes, then the detail, and finally the report footer. PageFlow keeps the vertical
 * position and opens pages, and each new page gets the page header and page footer.
 */
#include "platform/report/PageBuilder.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

namespace {

// Ascending order of report values: Null first, numbers by value, text without regard to
// letter case (as the catalogue's own ordering).
int compareValues(const QVariant &a, const QVariant &b)
{
    // Null sorts before every other value, and two Nulls are equal.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const bool aText = a.typeId() == QMetaType::QString;
    const bool bText = b.typeId() == QMetaType::QString;
    // If either side is text, both are compared as case-insensitive strings, so a number next to
    // text is compared by its string form.
    if (aText || bText) {
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The same order on keys whose text is already folded.
int compareFolded(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // Keys folded by arrange compare exactly; any mix with a non-string goes through the general
    // order.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return compareValues(a, b);
}

bool sameGroup(const QVariant &a, const QVariant &b)
{
    return compareValues(a, b) == 0;
}

} // namespace

int ReportSection::neededHeight() const
{
    // An explicit height wins; otherwise the height is the lowest item bottom, where a rule counts
    // 20 and other items count their font's line height.
    if (height > 0)
        return height;
    int h = 0;
    for (const ReportItem &item : items)
        h = std::max(h, item.top + (item.kind == ItemKind::Rule ? 20 : item.font.lineHeight()));
    return h;
}

int ReportLayout::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return i;
    return -1;
}

QVariant ReportLayout::value(const ReportRow &row, const QString &name) const
{
    const int i = fieldIndex(name);
    // A named field with no value in a short row gives Null. Field names are checked before
    // formulas, so a field shadows a formula of the same name.
    if (i >= 0)
        return i < row.size() ? row[i] : QVariant();
    for (const auto &formula : formulas)
        if (formula.first == name)
            return formula.second(row);
    return QVariant();
}

QVariant ReportLayout::formulaValue(const ReportRow &row, const QString &name) const
{
    for (const auto &formula : formulas)
        if (formula.first == name)
            return formula.second(row);
    return QVariant();
}

// The rightmost item edge over the header, footers, detail and group headers decides whether
// setupFor picks landscape.
int ReportLayout::contentWidth() const
{
    int right = 0;
    auto scan = [&right](const ReportSection &section) {
        for (const ReportItem &item : section.items)
            right = std::max(right, item.x + item.width);
    };
    scan(pageHeader);
    scan(pageFooter);
    scan(detail);
    scan(reportFooter);
    for (const ReportGroup &g : groups)
        scan(g.header);
    return right;
}

PageBuilder::PageBuilder(const ReportLayout &layout)
    : m_layout(layout)
{
}

PageSetup PageBuilder::setupFor(const ReportLayout &layout)
{
    PageSetup setup;
    setup.landscape = layout.contentWidth() > setup.printableWidth();
    return setup;
}

std::vector<ReportRow> PageBuilder::arrange(std::vector<ReportRow> rows) const
{
    // Filtering comes before sorting, so rejected rows neither take part in the sort nor reach the
    // totals.
    if (m_layout.selection)
        rows.erase(
            std::remove_if(rows.begin(), rows.end(), [this](const ReportRow &r) { return !m_layout.selection(r); }),
            rows.end());
    QStringList keys;
    // The group keys come first, outermost first, so rows end up grouped, and the sort field
    // orders rows only within the innermost group.
    for (const ReportGroup &g : m_layout.groups)
        keys << g.key;
    if (!m_layout.sortField.isEmpty())
        keys << m_layout.sortField;
    if (keys.isEmpty())
        return rows;
    // Keys computed once per row (text folded once, so the sort compares plainly), then one
    // stable sort: rows with equal keys keep the order in which the query delivered them.
    std::vector<std::pair<std::vector<QVariant>, std::size_t>> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<QVariant> k;
        k.reserve(std::size_t(keys.size()));
        for (const QString &key : keys) {
            QVariant v = m_layout.value(rows[i], key);
            // Folding here lets the comparator use a case-sensitive compare: "abba" and "ABBA"
            // fold to the same key and keep their query order.
            if (v.typeId() == QMetaType::QString)
                v = v.toString().toCaseFolded();
            k.push_back(std::move(v));
        }
        order.emplace_back(std::move(k), i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) {
        for (std::size_t i = 0; i < a.first.size(); ++i) {
            const int c = compareFolded(a.first[i], b.first[i]);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<ReportRow> sorted;
    sorted.reserve(rows.size());
    for (auto &entry : order)
        sorted.push_back(std::move(rows[entry.second]));
    return sorted;
}

QList<QPair<QString, QString>> PageBuilder::totals(const std::vector<ReportRow> &rows) const
{
    QList<QPair<QString, QString>> out;
    for (const ReportTotal &total : m_layout.totals) {
        const int column = m_layout.fieldIndex(total.field);
        // A total over a name that is not a field, such as a formula, is treated as text.
        const FieldType type = column >= 0 ? m_layout.fields[column].type : FieldType::Text;
        QString text;
        switch (total.kind) {
        case ReportTotal::Kind::Count: {
            qint64 n = 0;
            for (const ReportRow &r : rows)
                n += m_layout.value(r, total.field).isNull() ? 0 : 1;
            text = QString::number(n);
            break;
        }
        case ReportTotal::Kind::DistinctCount: {
            QSet<QString> seen;
            for (const ReportRow &r : rows) {
                const QVariant v = m_layout.value(r, total.field);
                if (!v.isNull())
                    seen.insert(type == FieldType::Text ? v.toString().toCaseFolded() : v.toString());
            }
            text = QString::number(seen.size());
            break;
        }
        case ReportTotal::Kind::Sum: {
            if (type == FieldType::Currency) {
                qint64 units = 0;
                bool any = false;
                for (const ReportRow &r : rows) {
                    const QVariant v = m_layout.value(r, total.field);
                    if (!v.isNull()) {
                        units += ReportValue::currencyUnits(v);
                        any = true;
                    }
                }
                // A sum with no non-Null value is left empty rather than showing 0.
                text = any ? ReportValue::currencyText(units) : QString();
            } else {
                qint64 sum = 0;
                bool any = false;
                for (const ReportRow &r : rows) {
                    const QVariant v = m_layout.value(r, total.field);
                    if (!v.isNull()) {
                        // Non-currency values are added as 64-bit integers.
                        sum += v.toLongLong();
                        any = true;
                    }
                }
                text = any ? QString::number(sum) : QString();
            }
            break;
        }
        }
        out.append({total.name, text});
    }
    return out;
}

namespace {

class PageFlow
{
public:
    PageFlow(const ReportLayout &layout, const PageSetup &setup, const QDate &printDate, ReportPages &out)
        : m_layout(layout)
        , m_setup(setup)
        , m_printDate(printDate)
        , m_out(out)
    {
        // The page footer is drawn from this line down, so body sections must end at or above it.
        m_bodyBottom = m_setup.margin + m_setup.printableHeight() - m_layout.pageFooter.neededHeight();
    }

    void place(const ReportSection &section, const QString &source, const ReportRow *row,
               const QVariant &groupValue = QVariant(), const QList<QPair<QString, QString>> *totals = nullptr,
               int keepWith = 0)
    {
        if (section.isEmpty())
            return;
        const int h = section.neededHeight();
        // A new page starts when the section plus keepWith does not fit, but only if the page
        // already holds body content. A section taller than the whole body is therefore placed on
        // a fresh page instead of opening pages without end.
        if (m_out.pages.isEmpty() || (m_y + h + keepWith > m_bodyBottom && m_y > m_bodyTop))
            newPage();
        put(section, source, m_y, row, groupValue, totals);
        m_y += h;
    }

    void finish()
    {
        if (m_out.pages.isEmpty())
            newPage();
    }

private:
    void newPage()
    {
        // The page is appended before put runs, because put writes to the last page and PageNumber
        // counts the pages.
        m_out.pages.append(ReportPage());
        int y = m_setup.margin;
        put(m_layout.pageHeader, QStringLiteral("page header"), y, nullptr, QVariant(), nullptr);
        y += m_layout.pageHeader.isEmpty() ? 0 : m_layout.pageHeader.neededHeight();
        put(m_layout.pageFooter, QStringLiteral("page footer"), m_bodyBottom, nullptr, QVariant(), nullptr);
        // The body starts below the page header; an empty header leaves the body at the margin.
        m_bodyTop = y;
        m_y = y;
    }

    QString itemText(const ReportItem &item, const ReportRow *row, const QVariant &groupValue,
                     const QList<QPair<QString, QString>> *totals) const
    {
        switch (item.kind) {
        case ItemKind::Label: return item.text;
        case ItemKind::Field: {
            if (!row)
                return QString();
            const int i = m_layout.fieldIndex(item.text);
            return i < 0 ? QString() : ReportValue::text(m_layout.fields[i].type, row->value(i));
        }
        case ItemKind::Formula: return row ? m_layout.formulaValue(*row, item.text).toString() : QString();
        case ItemKind::GroupValue: {
            if (groupValue.isNull())
                return QString();
            return groupValue.toString();
        }
        // The count of pages so far equals the number of the page being filled.
        case ItemKind::PageNumber: return QStringLiteral("Page %1").arg(m_out.pages.size());
        case ItemKind::PrintDate: return m_printDate.toString(Qt::ISODate);
        // The footer text is looked up by the total's name in the list that totals produced.
        case ItemKind::Total:
            if (totals)
                for (const auto &t : *totals)
                    if (t.first == item.text)
                        return t.second;
            return QString();
        case ItemKind::Rule: return QString();
        }
        return QString();
    }

    void put(const ReportSection &section, const QString &source, int top, const ReportRow *row,
             const QVariant &groupValue, const QList<QPair<QString, QString>> *totals)
    {
        ReportPage &page = m_out.pages.last();
        for (const ReportItem &item : section.items) {
            PageItem p;
            p.kind = item.kind == ItemKind::Rule ? PageItem::Kind::Rule : PageItem::Kind::Text;
            p.x = m_setup.margin + item.x;
            p.y = top + item.top;
            p.width = item.width;
            p.height = item.kind == ItemKind::Rule ? 20 : item.font.lineHeight();
            p.font = item.font;
            p.align = item.align;
            p.source = source;
            if (p.kind == PageItem::Kind::Text) {
                p.text = itemText(item, row, groupValue, totals);
                // Empty text items are dropped, while rules are always kept.
                if (p.text.isEmpty())
                    continue;
            }
            page.items.append(std::move(p));
        }
    }

    const ReportLayout &m_layout;
    const PageSetup &m_setup;
    QDate m_printDate;
    ReportPages &m_out;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
    int m_y = 0;
};

} // namespace

ReportPages PageBuilder::build(std::vector<ReportRow> rows, const QDate &printDate) const
{
    ReportPages out;
    out.title = m_layout.title;
    out.setup = setupFor(m_layout);
    const std::vector<ReportRow> arranged = arrange(std::move(rows));
    out.rowCount = int(arranged.size());
    const auto totalTexts = totals(arranged);

    PageFlow flow(m_layout, out.setup, printDate, out);
    // current holds each group's value from the last header printed and grows one entry per group
    // on the first row.
    QVariantList current;
    bool first = true;
    for (const ReportRow &row : arranged) {
        // A change of an outer group starts every inner group again.
        bool changed = first;
        for (int g = 0; g < m_layout.groups.size(); ++g) {
            const QVariant v = m_layout.value(row, m_layout.groups[g].key);
            // Once one group has changed, changed stays true for every group inside it, so all
            // inner headers are repeated.
            if (!changed && !sameGroup(v, current[g]))
                changed = true;
            if (changed) {
                if (current.size() <= g)
                    current.append(v);
                else
                    current[g] = v;
                // A header stays with the inner headers and the first line under it.
                int keepWith = m_layout.detail.neededHeight();
                for (int inner = g + 1; inner < m_layout.groups.size(); ++inner)
                    keepWith += m_layout.groups[inner].header.neededHeight();
                flow.place(m_layout.groups[g].header, QStringLiteral("group %1").arg(g + 1), &row, v, nullptr,
                           keepWith);
            }
        }
        first = false;
        flow.place(m_layout.detail, QStringLiteral("detail"), &row);
    }
    // The footer gets the totals of every arranged row, not of the last group.
    flow.place(m_layout.reportFooter, QStringLiteral("report footer"), nullptr, QVariant(), &totalTexts);
    // With no rows and an empty footer, nothing has opened a page yet, so this leaves one page
    // with the page header and footer.
    flow.finish();
    return out;
}
