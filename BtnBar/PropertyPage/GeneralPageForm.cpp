/*
 * Builds the controls of the General property page at fixed places, turning twip coordinates into
 * pixels through a Twips scaler made from the page's font and DPI. setupUi sizes the page first,
 * then fills four group boxes through small lambdas that create, name and place each control; text
 * boxes and the editable combo get a PageLineValidator, and numeric boxes get a length limit. Once
 * everything is placed, buttons and the caption controls are widened to fit their text. Finally,
 * the item caption and key boxes get the background colour chosen by setBoxBackground.
 */
#include "BtnBar/PropertyPage/GeneralPageForm.h"

#include "BtnBar/BarRounding.h"
#include "BtnBar/PropertyPage/ImageScroller.h"
#include "BtnBar/PropertyPage/NumericBox.h"
#include "BtnBar/PropertyPage/PageLineValidator.h"
#include "BtnBar/PropertyPage/PagePicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Page geometry is given in twips (1440 to the logical inch) for a narrow system
// font whose letters average 6 pixels at 96 DPI. A wider font scales the page by
// its average letter width, so that every caption keeps its whole text.
class Twips
{
public:
    // Works out twips per pixel on each axis. At 96 DPI with letters averaging 6 px, scale is 1
    // and m_tx is 1440/96 = 15, so x(6030) is 402 px. With letters averaging 9 px, scale is 1.5
    // and m_tx is 10, so x(6030) is 603 px.
    explicit Twips(const QWidget &widget)
    {
        // The average letter width is the advance of all 52 letters divided by 52.
        static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // qMax keeps a zero DPI report from dividing by zero.
        const double dpiX = qMax(1, widget.logicalDpiX());
        const double average = QFontMetricsF(widget.font()).horizontalAdvance(letters) / letters.size();
        // The scale never drops below 1, so a font narrower than the reference never shrinks the
        // page.
        const double scale = qMax(1.0, average / (6.0 * dpiX / 96.0));
        m_tx = 1440.0 / dpiX / scale;
        // The vertical factor uses the Y DPI but the same width-based scale, so the page grows in
        // both directions when the font is wider.
        m_ty = 1440.0 / qMax(1, widget.logicalDpiY()) / scale;
    }
    int x(int twips) const { return BarRounding::roundEven(twips / m_tx); }
    int y(int twips) const { return BarRounding::roundEven(twips / m_ty); }
    // Each of the four values is converted on its own, so the right edge can differ by a pixel
    // from x(left + width).
    QRect rect(int left, int top, int width, int height) const { return QRect(x(left), y(top), x(width), y(height)); }
    QPoint point(int left, int top) const { return QPoint(x(left), y(top)); }

private:
    double m_tx;
    double m_ty;
};

// Returns the same pointer it was given, so creating, naming and placing a control fit in one
// expression.
template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// The colours come from a default QPalette, not the box's own palette. Setting all three colour
// groups keeps the colour the same while the box is disabled or its window is inactive.
void GeneralPageForm::setBoxBackground(QWidget *box, bool enabled)
{
    QPalette pal = box->palette();
    const QColor colour = enabled ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, colour);
    box->setPalette(pal);
}

// Every control is created as a child of page or of one of its frames, so Qt's parent ownership
// deletes them with the page; the member pointers only refer to them.
void GeneralPageForm::setupUi(QWidget *page)
{
    const Twips t(*page);
    // With the reference font at 96 DPI, this is 402 x 410 pixels.
    page->setFixedSize(t.x(6030), t.y(6150));

    auto frame = [&](const char *name, const char *title, QRect place) {
        auto *box = named(new QGroupBox(QString::fromLatin1(title), page), name);
        box->setGeometry(place);
        return box;
    };
    // adjustSize lets a label take the width of its text rather than a scaled width, which is why
    // labels are not in the widen list below.
    auto label = [&](QWidget *in, const char *name, const char *text, int left, int top) {
        auto *l = named(new QLabel(QString::fromLatin1(text), in), name);
        l->move(t.point(left, top));
        l->adjustSize();
        return l;
    };
    // limit becomes the NumericBox length limit: 3 characters for the group height and gap, 4 for
    // the item height and width.
    auto numeric = [&](QWidget *in, const char *name, int limit, QRect place) {
        auto *box = named(new NumericBox(limit, in), name);
        box->setGeometry(place);
        return box;
    };
    // install gets no limit here, so its declared default applies.
    auto textBox = [&](QWidget *in, const char *name, QRect place) {
        auto *box = named(new QLineEdit(in), name);
        PageLineValidator::install(box);
        box->setGeometry(place);
        return box;
    };
    auto button = [&](QWidget *in, const char *name, const char *text, QRect place) {
        auto *b = named(new QPushButton(QString::fromLatin1(text), in), name);
        b->setGeometry(place);
        return b;
    };
    // A control whose text needs more than its scaled place widens to the right.
    auto widen = [](QWidget *w) {
        // A control only ever grows to the right; its left edge and height stay as placed.
        if (w->sizeHint().width() > w->width())
            w->resize(w->sizeHint().width(), w->height());
    };
    auto arrow = [&](QWidget *in, const char *name, Qt::ArrowType type, QRect place) {
        auto *b = named(new QToolButton(in), name);
        b->setArrowType(type);
        b->setGeometry(place);
        return b;
    };

    Frame3 = frame("Frame3", "General", t.rect(135, 180, 2535, 1815));
    lblImageList = label(Frame3, "lblImageList", "ImageList:", 135, 270);
    // setEditable must come before PageLineValidator::install, because the combo has a line edit
    // only once it is editable and install returns null without one.
    cboImageList = named(new QComboBox(Frame3), "cboImageList");
    cboImageList->setEditable(true);
    // NoInsert and no completer mean typed text is neither added to the list nor auto-completed.
    cboImageList->setInsertPolicy(QComboBox::NoInsert);
    cboImageList->setCompleter(nullptr);
    PageLineValidator::install(cboImageList);
    cboImageList->setGeometry(t.rect(135, 540, 2265, 315));
    Label9 = label(Frame3, "Label9", "Group Button Height", 135, 1035);
    txtGroupBtnHeight = numeric(Frame3, "txtGroupBtnHeight", 3, t.rect(1755, 990, 465, 330));
    Label10 = label(Frame3, "Label10", "Group Vertical Gap", 135, 1395);
    txtGroupVertGap = numeric(Frame3, "txtGroupVertGap", 3, t.rect(1755, 1350, 465, 330));

    Frame6 = frame("Frame6", "General Item Properties", t.rect(2745, 180, 3165, 1815));
    lblItemHeight = label(Frame6, "lblItemHeight", "Height", 180, 360);
    txtItemHeight = numeric(Frame6, "txtItemHeight", 4, t.rect(810, 270, 540, 330));
    lblItemWidth = label(Frame6, "lblItemWidth", "Width", 180, 690);
    txtItemWidth = numeric(Frame6, "txtItemWidth", 4, t.rect(810, 630, 540, 330));
    chkShowCaptions = named(new QCheckBox(QStringLiteral("Show &Captions"), Frame6), "chkShowCaptions");
    chkShowCaptions->setLayoutDirection(Qt::RightToLeft); // text to the left of the box
    chkShowCaptions->setGeometry(t.rect(180, 1080, 1530, 285));
    Label8 = label(Frame6, "Label8", "Caption Position", 225, 1440);
    cboCaptionPos = named(new QComboBox(Frame6), "cboCaptionPos");
    // Each entry carries its number (1 or 2) as item data. Index -1 leaves nothing selected until
    // the page sets a value.
    cboCaptionPos->addItem(QStringLiteral("1 - icBottom"), 1);
    cboCaptionPos->addItem(QStringLiteral("2 - icRight"), 2);
    cboCaptionPos->setCurrentIndex(-1);
    cboCaptionPos->setGeometry(t.rect(1530, 1395, 1365, 315));
    // The check box starts cleared, and the position follows it.
    cboCaptionPos->setEnabled(false);
    Label8->setEnabled(false);

    // One icon, made once, serves both Delete buttons.
    const QIcon deleteMark(PagePicture::deleteMark());
    Frame1 = frame("Frame1", "Groups", t.rect(135, 2115, 5775, 1500));
    Label1 = label(Frame1, "Label1", "Caption", 135, 405);
    txtGroupCaption = textBox(Frame1, "txtGroupCaption", t.rect(765, 360, 1905, 330));
    Label2 = label(Frame1, "Label2", "Key", 135, 765);
    txtGroupKey = textBox(Frame1, "txtGroupKey", t.rect(765, 720, 1905, 330));
    // The Groups and Items frames use the same offsets inside themselves, so their buttons and
    // arrows line up one above the other.
    cmdAddGroup = button(Frame1, "cmdAddGroup", "Append", t.rect(2880, 315, 780, 330));
    cmdInsertGroup = button(Frame1, "cmdInsertGroup", "Insert", t.rect(2880, 675, 780, 330));
    cmdDeleteGroup = button(Frame1, "cmdDeleteGroup", "Delete", t.rect(2880, 1035, 780, 330));
    cmdDeleteGroup->setIcon(deleteMark);
    Label6 = label(Frame1, "Label6", "Select Group:", 4140, 270);
    cmdGroupUp = arrow(Frame1, "cmdGroupUp", Qt::UpArrow, t.rect(4455, 540, 330, 285));
    cmdGroupDn = arrow(Frame1, "cmdGroupDn", Qt::DownArrow, t.rect(4455, 825, 330, 285));

    Frame2 = frame("Frame2", "Items", t.rect(135, 3690, 5775, 1905));
    Label4 = label(Frame2, "Label4", "Caption", 135, 405);
    txtItemCaption = textBox(Frame2, "txtItemCaption", t.rect(765, 360, 1905, 330));
    Label5 = label(Frame2, "Label5", "Key", 135, 765);
    txtItemKey = textBox(Frame2, "txtItemKey", t.rect(765, 720, 1905, 330));
    Label3 = label(Frame2, "Label3", "Image", 135, 1170);
    // A sunken panel with top-left alignment keeps a picture at the corner of the 645-twip square.
    picItemImage = named(new QLabel(Frame2), "picItemImage");
    picItemImage->setFrameShape(QFrame::Panel);
    picItemImage->setFrameShadow(QFrame::Sunken);
    picItemImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picItemImage->setGeometry(t.rect(765, 1125, 645, 645));
    scrImage = named(new ImageScroller(Frame2), "scrImage");
    scrImage->setGeometry(t.rect(1440, 1260, 285, 420));
    cmdAddItem = button(Frame2, "cmdAddItem", "Append", t.rect(2880, 315, 780, 330));
    cmdInsertItem = button(Frame2, "cmdInsertItem", "Insert", t.rect(2880, 675, 780, 330));
    cmdDeleteItem = button(Frame2, "cmdDeleteItem", "Delete", t.rect(2880, 1035, 780, 330));
    cmdDeleteItem->setIcon(deleteMark);
    Label7 = label(Frame2, "Label7", "Select Item:", 4230, 270);
    cmdItemUp = arrow(Frame2, "cmdItemUp", Qt::UpArrow, t.rect(4455, 540, 330, 285));
    cmdItemDn = arrow(Frame2, "cmdItemDn", Qt::DownArrow, t.rect(4455, 825, 330, 285));

    // Only controls whose captions can exceed their scaled width are widened.
    for (QWidget *w : {static_cast<QWidget *>(chkShowCaptions), static_cast<QWidget *>(cboCaptionPos),
                       static_cast<QWidget *>(cmdAddGroup), static_cast<QWidget *>(cmdInsertGroup),
                       static_cast<QWidget *>(cmdDeleteGroup), static_cast<QWidget *>(cmdAddItem),
                       static_cast<QWidget *>(cmdInsertItem), static_cast<QWidget *>(cmdDeleteItem)})
        widen(w);

    // Only the item caption and key boxes get the Base colour set explicitly.
    setBoxBackground(txtItemCaption, true);
    setBoxBackground(txtItemKey, true);
}
