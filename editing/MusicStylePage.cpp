/*
 * Edits one music style through a single text box. The constructor builds the style frame with its
 * caption and box. display fills the box from the store by key, and save hands the box text and
 * the original key to the editor. modifyRefusal blocks changes to the editor's unknown-style
 * entry. When the store has no style for the key, display leaves the box as it was and returns an
 * empty string.
 */
#include "editing/MusicStylePage.h"

#include "core/host/ControlNames.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

MusicStylePage::MusicStylePage(EditPageContext &context, QWidget *fraEdit, QObject *parent)
    : EditPage(context,
               {1027, 3370, false, CatalogueStore::Kind::MusicStyle, QStringLiteral("Music Style"),
                QStringLiteral("EditStyle1"), QStringLiteral("txtStyle"), QStringLiteral("txtStyle")},
               parent)
{
    const auto px = &EditPageContext::px;
    m_frame = context.subFrame(Control::fraEditStyle, fraEdit);
    m_frame->resize(px(4350), px(900));
    m_captions = {
        context.addLabel(m_frame, QStringLiteral("lblDisp(10)"), QStringLiteral("Music Style"), 120, 330, 1350)};
    context.addBox(m_frame, QStringLiteral("txtStyle"), 25, 1560, 315, 2640, 1085, true);
    EditPageContext::alignFields(m_frame, m_captions);
    m_fieldNames = {QStringLiteral("txtStyle")};
}

void MusicStylePage::clearFields()
{
    m_context.box(QStringLiteral("txtStyle"))->clear();
}

QString MusicStylePage::display(const QString &key)
{
    const std::optional<QString> style = m_context.store.musicStyle(key);
    if (!style)
        return QString();
    m_context.box(QStringLiteral("txtStyle"))->setText(*style);
    return *style;
}

QString MusicStylePage::modifyRefusal(const QString &text) const
{
    // Only the editor's unknown-style text is refused. Any other text yields an empty string,
    // meaning there is no refusal message.
    if (text != CatalogueEditor::unknownStyle())
        return QString();
    return QStringLiteral("You cannot modify \"") + text + QStringLiteral("\".");
}

CatalogueEditor::Outcome MusicStylePage::save(const QString &originalKey, bool)
{
    // The adding flag is unused here; the editor receives only the box text and the original key.
    return m_context.editor.saveMusicStyle(m_context.box(QStringLiteral("txtStyle"))->text(), originalKey);
}
