#pragma once

#include "platform/report/ReportValue.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// A report layout: data that the page builder applies to rows. Positions and sizes are
// twips from the left margin and from the top of their section.

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;

    // The fixed height of one line in this font, in twips (1.2 times the size).
    int lineHeight() const { return int(pointSize * 20 * 1.2 + 0.5); }
};

// A column of the rows a layout reads: its field name and the kind of value.
struct ReportField
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // declared text length (characters); 0 for other kinds
};

// One row: a value per field of the layout, in the layout's field order.
using ReportRow = QVariantList;

// What an item shows.
enum class ItemKind
{
    Label,      // fixed text
    Field,      // the value of a field of the row (or of the group's row)
    Formula,    // a named formula of the layout, computed on the row
    GroupValue, // the value of the group the section belongs to
    PageNumber, // "Page n"
    PrintDate,  // the date the pages were built
    Total,      // the value of a total of the report footer
    Rule        // a horizontal line
};

struct ReportItem
{
    ItemKind kind = ItemKind::Label;
    QString text; // Label: the text; Field/Formula: the name; Total: the total's name
    int x = 0;
    int top = 0;
    int width = 0; // 0: up to the next item or the page's edge
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft;
};

struct ReportSection
{
    int height = 0; // twips; 0: the height its items need
    QList<ReportItem> items;

    bool isEmpty() const { return items.isEmpty(); }
    int neededHeight() const;
};

// A group: rows with equal key values are one group; the header shows when the key changes.
struct ReportGroup
{
    QString key; // a field or formula name
    ReportSection header;
};

struct ReportTotal
{
    enum class Kind
    {
        Count,
        DistinctCount,
        Sum
    };
    QString name; // the Total item that shows it
    Kind kind = Kind::Count;
    QString field; // counted or summed field
};

using ReportFormula = std::function<QVariant(const ReportRow &row)>;

struct ReportLayout
{
    QString name;  // rptInventory, ...
    QString title; // the report's title
    QList<ReportField> fields;
    ReportSection pageHeader;
    ReportSection pageFooter;
    QList<ReportGroup> groups; // outer first, at most two
    ReportSection detail;
    ReportSection reportFooter;
    QString sortField;                                // "" keeps the rows' order within the innermost group
    std::function<bool(const ReportRow &)> selection; // empty: every row
    QList<QPair<QString, ReportFormula>> formulas;
    QList<ReportTotal> totals;

    int fieldIndex(const QString &name) const; // -1 when missing
    // The value of a field or formula on a row; Null when neither exists.
    QVariant value(const ReportRow &row, const QString &name) const;
    // The value of a named formula (a formula may share its name with a field).
    QVariant formulaValue(const ReportRow &row, const QString &name) const;
    // The right edge of the widest item, in twips.
    int contentWidth() const;
};
