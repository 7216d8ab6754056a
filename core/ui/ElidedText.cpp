/*
 * A label and a combo box that cut an over-long text at the right with an ellipsis and give the
 * whole text as a plain tool tip. The label keeps the whole text apart from the shown one and
 * refits on each new text, size or font. The combo box keeps its items whole and cuts only what it
 * paints, through initStyleOption. It refreshes its own tip on index, size and font changes, and
 * its item tips when the list opens.
 */
#include "core/ui/ElidedText.h"

#include "core/ui/PlainToolTip.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace {

// The least room a cut text keeps: a few letters and the ellipsis.
int fewLetters(const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(QStringLiteral("xxxx") + QChar(0x2026));
}

} // namespace

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    // Plain text, so a text that looks like markup shows as typed.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setWholeText(const QString &text)
{
    m_whole = text;
    fit();
    // The size hint follows the whole text, so the layout is told to ask again.
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    const QFontMetrics metrics = fontMetrics();
    // QLabel's hint measures the cut text now shown, so the missing width of the whole text is
    // added back. Example: whole 200 px, shown 80 px, so the hint grows by 120.
    hint.rwidth() += std::max(0, metrics.size(0, m_whole).width() - metrics.size(0, text()).width());
    return hint;
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // The least width is a few letters plus margins, or the full hint when that is smaller.
    return QSize(std::min(hint.width(), fewLetters(fontMetrics()) + contentsMargins().left() +
                                            contentsMargins().right() + 2 * margin()),
                 QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

void ElidedLabel::fit()
{
    // The room is the contents width less QLabel's margin on both sides. It can be negative in a
    // tiny label, hence the max(0) given to elidedText.
    const int room = contentsRect().width() - 2 * margin();
    const QFontMetrics metrics = fontMetrics();
    const bool whole = metrics.size(0, m_whole).width() <= room;
    const QString shown = whole ? m_whole : metrics.elidedText(m_whole, Qt::ElideRight, std::max(0, room));
    // Only a changed text is set, so a fit that changes nothing leaves the label alone.
    if (text() != shown)
        setText(shown);
    // The tip is set only while the text is cut; an empty tip clears it.
    setToolTip(whole ? QString() : plainToolTip(m_whole));
}

ElidedComboBox::ElidedComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, &ElidedComboBox::updateTip);
}

QSize ElidedComboBox::minimumSizeHint() const
{
    const QSize hint = QComboBox::minimumSizeHint();
    QStyleOptionComboBox option;
    QComboBox::initStyleOption(&option);
    const QSize few(fewLetters(fontMetrics()), fontMetrics().height());
    // The style's box size around a few letters, so the arrow and frame are included.
    const QSize least = style()->sizeFromContents(QStyle::CT_ComboBox, &option, few, this);
    return QSize(std::min(hint.width(), least.width()), hint.height());
}

int ElidedComboBox::textRoom() const
{
    QStyleOptionComboBox option;
    QComboBox::initStyleOption(&option);
    // The width of the style's edit field, less 2 pixels.
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
}

QString ElidedComboBox::shownEntry() const
{
    return currentIndex() < 0 ? placeholderText() : currentText();
}

bool ElidedComboBox::showsWhole() const
{
    return fontMetrics().horizontalAdvance(shownEntry()) <= textRoom();
}

void ElidedComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    // Every text the style paints from this option is cut to the field's room; an empty text is
    // left as it is.
    if (!option->currentText.isEmpty())
        option->currentText = fontMetrics().elidedText(option->currentText, Qt::ElideRight, textRoom());
}

// As the box paints itself, with the entry shown (or, with none chosen, the
// placeholder) cut to its room.
void ElidedComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no entry chosen, the placeholder is put on the option only for the label, after the
    // frame is drawn. It uses the palette's placeholder colour and is cut to the same room.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = fontMetrics().elidedText(placeholderText(), Qt::ElideRight, textRoom());
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidedComboBox::showPopup()
{
    const int room = textRoom();
    // Each entry wider than the field gets its whole text as its tip; any other entry has its tip
    // cleared. The field's width may have changed since the list last opened.
    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        setItemData(i, fontMetrics().horizontalAdvance(entry) > room ? plainToolTip(entry) : QVariant(),
                    Qt::ToolTipRole);
    }
    QComboBox::showPopup();
}

void ElidedComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    // A new width changes the room, and with it whether the chosen entry shows whole.
    updateTip();
}

void ElidedComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateTip();
}

void ElidedComboBox::updateTip()
{
    setToolTip(showsWhole() ? QString() : plainToolTip(shownEntry()));
}
