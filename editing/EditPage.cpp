/*
 * Provides the helpers each Edit page uses to build and find its controls, plus the base class's
 * typedAny. EditPageContext converts design twips to pixels of the application font and creates
 * labels and line edits. It records each control by object name in the shared EditControls tables
 * and wires boxes to the shared event filter, help and fieldEdited callback. Pages later fetch
 * controls back by name through box and label. alignFields moves a frame's field column past its
 * widest left caption, and storedWidth reads a column width from the Appearance data control.
 */
#include "editing/EditPage.h"

#include "core/host/ControlNames.h"
#include "core/host/HostHelp.h"
#include "core/host/HostScreens.h"
#include "core/ui/OneLineValidator.h"
#include "platform/dao/DataControl.h"
#include "platform/dao/Recordset.h"
#include "platform/desktop/TextFit.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>

// Defined once here; CdPage.cpp declares it to log under the same category.
Q_LOGGING_CATEGORY(lcEditing, "orvak.editing")

EditPageContext::EditPageContext(HostScreens &screens_, HostCommands &commands_, HostHelp &help_, AppState &state_,
                                 CatalogueStore &store_, CatalogueEditor &editor_, EditControls &controls_,
                                 QObject *filter_, std::function<void()> fieldEdited_)
    : screens(screens_)
    , commands(commands_)
    , help(help_)
    , state(state_)
    , store(store_)
    , editor(editor_)
    , controls(controls_)
    , filter(filter_)
    , fieldEdited(std::move(fieldEdited_))
{
}

int EditPageContext::px(double twips)
{
    // Sizes follow the application font, so a larger font spreads the whole layout.
    return TextFit::toPixels(twips, QApplication::font());
}

QFrame *EditPageContext::subFrame(const QString &name, QWidget *parent) const
{
    // The main window's frame of that name is reused when it exists; only otherwise is a hidden
    // one parented to the given widget.
    QFrame *frame = screens.frame(name);
    if (!frame) {
        frame = new QFrame(parent);
        frame->setObjectName(name);
        frame->hide();
    }
    return frame;
}

QLabel *EditPageContext::addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                                  int width, int helpId) const
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Starts 255 twips high and grows to the size hint in width or height, never shrinking below
    // the design.
    label->setGeometry(px(left), px(top), px(width), px(255));
    if (label->sizeHint().width() > label->width())
        label->resize(label->sizeHint().width(), label->height());
    if (label->sizeHint().height() > label->height())
        label->resize(label->width(), label->sizeHint().height());
    // A second label under the same name replaces the first in the table.
    controls.labels.insert(name, label);
    // helpId 0 means no What's This.
    if (helpId)
        help.offerWhatsThis(label, helpId);
    return label;
}

QLineEdit *EditPageContext::addBox(QWidget *parent, const QString &name, int maxLength, int left, int top, int width,
                                   int helpId, bool firstCap, bool centred) const
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    OneLineValidator::install(box, maxLength);
    box->setGeometry(px(left), px(top), px(width), std::max(px(285), box->sizeHint().height()));
    if (centred)
        box->setAlignment(Qt::AlignHCenter);
    box->installEventFilter(filter);
    help.offerWhatsThis(box, helpId, true);
    // textEdited fires only for user typing, not setText, so display and clearFields do not
    // trigger fieldEdited.
    QObject::connect(box, &QLineEdit::textEdited, filter, [edited = fieldEdited] { edited(); });
    controls.boxes.insert(name, box);
    // Only boxes with firstCap go in the set.
    if (firstCap)
        controls.firstCapBoxes.insert(box);
    return box;
}

void EditPageContext::alignFields(QFrame *frame, const QList<QLabel *> &captions)
{
    int captionRight = 0;
    for (const QLabel *caption : captions) {
        // Only captions starting left of 600 twips count, and lblArtist(1) is skipped since it
        // spans the frame; a widest caption ending at 80 px puts the fields at 80 + px(90).
        if (caption->x() < px(600) && caption->objectName() != QLatin1String("lblArtist(1)"))
            captionRight = std::max(captionRight, caption->x() + caption->sizeHint().width());
    }
    const int left = captionRight + px(90);
    for (QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const bool field = qobject_cast<QLineEdit *>(child) || qobject_cast<QComboBox *>(child) ||
                           child->objectName() == QLatin1String("lblMagazine(2)") ||
                           child->objectName() == QLatin1String("lblSlot(2)");
        // Only fields, including the magazine and slot labels, that start left of that line move.
        if (!field || child->x() >= left)
            continue;
        const int right = child->geometry().right();
        // The right edge stays put: a box spanning 100 to 300 moved to 150 becomes 151 wide, but
        // never narrower than 300 twips.
        child->setGeometry(left, child->y(), std::max(px(300), right - left + 1), child->height());
    }
}

double EditPageContext::storedWidth(const QString &field, double fallback) const
{
    try {
        const auto rs = screens.dataControl(Control::datAppearance).recordset();
        bool ok = false;
        const double width = rs ? rs->value(field).toDouble(&ok) : 0;
        // A missing recordset, an unreadable value, zero or a negative width all give the
        // fallback, as does an exception.
        if (ok && width > 0)
            return width;
    } catch (const std::exception &error) {
        qCWarning(lcEditing).noquote() << "No stored width for" << field << ":" << error.what();
    }
    return fallback;
}

QLineEdit *EditPageContext::box(const QString &name) const
{
    // An unknown name gives nullptr.
    return controls.boxes.value(name);
}

QLabel *EditPageContext::label(const QString &name) const
{
    return controls.labels.value(name);
}

EditPage::EditPage(EditPageContext &context, Look look, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_look(std::move(look))
{
}

bool EditPage::typedAny() const
{
    for (const QString &name : m_fieldNames) {
        // A name with no registered box is skipped, not treated as typed.
        if (const QLineEdit *box = m_context.box(name); box && !box->text().isEmpty())
            return true;
    }
    return false;
}
