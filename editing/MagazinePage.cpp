/*
 * Builds the magazine page of the Edit screen: a frame holding a title box and a slot-count box.
 * It fills the boxes from the store for a key, presets the slot count for a new entry, and saves
 * both boxes through the catalogue editor. The boxes are reached by name through the shared
 * context each time.
 */
#include "editing/MagazinePage.h"

#include "core/DataControlRow.h"
#include "core/host/ControlNames.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

MagazinePage::MagazinePage(EditPageContext &context, QWidget *fraEdit, const DataControlRow *properties,
                           QObject *parent)
    : EditPage(context,
               {1025, 3370, false, CatalogueStore::Kind::Magazine, QStringLiteral("Magazine"),
                QStringLiteral("EditMag1"), QStringLiteral("txtMagTitle"), QStringLiteral("txtSlots")},
               parent)
    , m_properties(properties)
{
    // px converts twips to pixels, so the sizes and positions below are given in twips.
    const auto px = &EditPageContext::px;
    m_frame = context.subFrame(Control::fraEditMag, fraEdit);
    m_frame->resize(px(4350), px(1320));
    m_captions = {
        context.addLabel(m_frame, QStringLiteral("lblDisp(5)"), QStringLiteral("Magazine Title"), 120, 330, 1350),
        context.addLabel(m_frame, QStringLiteral("lblDisp(4)"), QStringLiteral("No. of Slots"), 120, 750, 1350)};
    context.addBox(m_frame, QStringLiteral("txtMagTitle"), 50, 1560, 315, 2640, 1080, true, true);
    context.addBox(m_frame, QStringLiteral("txtSlots"), 3, 1560, 735, 600, 1081, false);
    EditPageContext::alignFields(m_frame, m_captions);
    // Lists both box names for the base page, in the order they appear on the frame.
    m_fieldNames = {QStringLiteral("txtMagTitle"), QStringLiteral("txtSlots")};
}

void MagazinePage::clearFields()
{
    m_context.box(QStringLiteral("txtMagTitle"))->clear();
    m_context.box(QStringLiteral("txtSlots"))->clear();
}

QString MagazinePage::display(const QString &key)
{
    const std::optional<MagazineRow> magazine = m_context.store.magazine(key);
    // An unknown key leaves the boxes untouched and returns an empty string.
    if (!magazine)
        return QString();
    m_context.box(QStringLiteral("txtMagTitle"))->setText(magazine->name);
    m_context.box(QStringLiteral("txtSlots"))->setText(magazine->slotCount.toString());
    return magazine->name;
}

void MagazinePage::startNew()
{
    QString slotCount;
    // Without a properties row the slot box is emptied. Otherwise it shows the "Default Slots"
    // value.
    if (m_properties)
        slotCount = m_properties->value(QStringLiteral("Default Slots")).toString();
    m_context.box(QStringLiteral("txtSlots"))->setText(slotCount);
}

// The adding flag is not read: cmdOK_Click passes an empty originalKey when adding, and the box
// texts go to the editor unchanged.
CatalogueEditor::Outcome MagazinePage::save(const QString &originalKey, bool)
{
    return m_context.editor.saveMagazine(m_context.box(QStringLiteral("txtMagTitle"))->text(),
                                         m_context.box(QStringLiteral("txtSlots"))->text(), originalKey);
}
