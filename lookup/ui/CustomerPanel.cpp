/*
 * Builds the customer panel's controls as children of the given frame, placed at design positions
 * in twips converted to pixels. Each edit box gets a right-aligned caption to its left, a length
 * limit through OneLineValidator, and a connection from textChanged to the changed signal, so any
 * edit, by the user or by code, is reported. The magazine and slot values are boxed plain-text
 * labels with captions. The panel starts with its three boxes locked and disabled and the Update
 * button disabled; setBoxesOpen and clear are for the owning screen to call.
 */
#include "lookup/ui/CustomerPanel.h"

#include "core/ui/OneLineValidator.h"
#include "editing/store/EditValues.h"
#include "player/ui/PlayerFrame.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

int px(double twips)
{
    return PlayerFrame::px(twips);
}

// Design places of the panel, twips inside fraCDDBCustomer.
constexpr double BoxLeft = 1680;
constexpr double ValueLeft = 960;
constexpr double CaptionLeft = 120;
constexpr double CaptionGap = 105;

} // namespace

CustomerPanel::CustomerPanel(QFrame *fraCDDBCustomer, QObject *parent)
    : QObject(parent)
    , m_frame(fraCDDBCustomer)
{
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_txtDisplay = addBox(QStringLiteral("txtDisplay(1)"), QStringLiteral("Changer Display"), 240, 1785, 20);
    m_txtPrice = addBox(QStringLiteral("txtPrice(1)"), QStringLiteral("Purchase Price"), 600, 945, 20);
    m_txtDate = addBox(QStringLiteral("txtDate(1)"), QStringLiteral("Purchase Date"), 960, 1065, 10);
    // A date shows in the locale's short form, which may be longer than the design's m/d/yyyy.
    const QString longestDate = EditValues::dateText(QDate(2000, 12, 28));
    // The length limit is the longer of 10 and the length of that date's text. For example, a
    // ten-character short form keeps the limit at 10. The box also widens to the text's width plus
    // 14 pixels when that is wider than the design.
    OneLineValidator::install(m_txtDate, std::max<int>(10, longestDate.size()));
    const int dateWidth = m_txtDate->fontMetrics().horizontalAdvance(longestDate) + 14;
    if (dateWidth > m_txtDate->width())
        m_txtDate->resize(dateWidth, m_txtDate->height());

    auto *update = new QPushButton(QStringLiteral("Update"), m_frame);
    update->setObjectName(QStringLiteral("cmdUpdate"));
    update->setGeometry(px(1200), px(1440), px(1215), px(375));
    update->setEnabled(false);
    m_cmdUpdate = update;

    auto *line = new QFrame(m_frame);
    line->setObjectName(QStringLiteral("linCustomer"));
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette white = line->palette();
    white.setColor(QPalette::Window, Qt::white);
    line->setPalette(white);
    // A one-pixel white line across the frame separates the editable boxes from the magazine and
    // slot labels below.
    line->setGeometry(px(120), px(1920), px(3480) - px(120), 1);

    m_lblMagazine = addValueLabel(QStringLiteral("lblMagazine(1)"), QStringLiteral("Magazine"), ValueLeft, 2040, 2505);
    m_lblSlot = addValueLabel(QStringLiteral("lblSlot(1)"), QStringLiteral("Slot"), ValueLeft, 2400, 465);
    setBoxesOpen(false);
}

// A right-aligned caption ending left of its value at `right`, grown to the left
// when its text needs more room than the design gave it.
QLabel *CustomerPanel::addCaption(const QString &name, const QString &caption, double right, double top)
{
    auto *label = new QLabel(caption, m_frame);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int rightEdge = px(right - CaptionGap);
    // The width runs from CaptionLeft to the gap before the value, or is the text's size hint if
    // that is wider. The left edge is clamped at 0, so a wide caption never starts left of the
    // frame.
    const int width = std::max(rightEdge - px(CaptionLeft), label->sizeHint().width());
    label->setGeometry(std::max(0, rightEdge - width), px(top), width, px(285));
    return label;
}

QLineEdit *CustomerPanel::addBox(const QString &name, const QString &caption, double top, double width, int maxLength)
{
    // The caption name drops the index suffix and the first three letters: txtDisplay(1) becomes
    // lblDisplayCaption.
    addCaption(QStringLiteral("lbl") + name.section(QLatin1Char('('), 0, 0).mid(3) + QStringLiteral("Caption"), caption,
               BoxLeft, top);
    auto *box = new QLineEdit(m_frame);
    box->setObjectName(name);
    OneLineValidator::install(box, maxLength);
    box->setGeometry(px(BoxLeft), px(top), px(width), px(285));
    connect(box, &QLineEdit::textChanged, this, &CustomerPanel::changed);
    return box;
}

QLabel *CustomerPanel::addValueLabel(const QString &name, const QString &caption, double left, double top, double width)
{
    // Here the whole prefix is kept: lblMagazine(1) gives lblMagazineCaption.
    addCaption(name.section(QLatin1Char('('), 0, 0) + QStringLiteral("Caption"), caption, left, top);
    auto *label = new QLabel(m_frame);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setIndent(2);
    label->setGeometry(px(left), px(top), px(width), px(285));
    return label;
}

void CustomerPanel::setBoxesOpen(bool open)
{
    for (QLineEdit *box : {m_txtDisplay, m_txtPrice, m_txtDate}) {
        // Both read-only and enabled are set, so a closed box neither takes focus nor accepts
        // edits.
        box->setReadOnly(!open);
        box->setEnabled(open);
    }
}

void CustomerPanel::clear()
{
    // Clearing a box that held text emits changed through textChanged, once for each such box.
    for (QLineEdit *box : {m_txtDisplay, m_txtPrice, m_txtDate})
        box->clear();
    m_lblMagazine->clear();
    m_lblSlot->clear();
}
