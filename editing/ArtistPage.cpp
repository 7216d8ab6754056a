/*
 * Builds the Artist edit page and shows, clears and saves its three name boxes. The constructor
 * creates the captions and boxes through the shared context, which registers each control by name.
 * clearFields, display and save then reach the controls by those names through m_context.box and
 * m_context.label, not through stored pointers. display reads one artist row from the store and
 * returns its key. save passes the three box texts and the key of the entry being changed to the
 * editor's saveArtist.
 */
#include "editing/ArtistPage.h"

#include "core/host/ControlNames.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

ArtistPage::ArtistPage(EditPageContext &context, QWidget *fraEdit, QObject *parent)
    : EditPage(context,
               {1026, 3370, false, CatalogueStore::Kind::Artist, QStringLiteral("Artist"),
                QStringLiteral("EditArtist1"), QStringLiteral("txtFirst"), QStringLiteral("txtGroup")},
               parent)
{
    // px turns design twips into pixels of the application font; binding its address here only
    // shortens the calls below.
    const auto px = &EditPageContext::px;
    m_frame = context.subFrame(Control::fraEditArtist, fraEdit);
    m_frame->resize(px(4350), px(2400));
    m_captions.append(
        context.addLabel(m_frame, QStringLiteral("lblArtist(1)"), QStringLiteral("Artist:"), 120, 180, 4100, 1005));
    // Names the artist as stored.
    m_captions.last()->setTextFormat(Qt::PlainText);
    m_captions.append(
        context.addLabel(m_frame, QStringLiteral("lblDisp(9)"), QStringLiteral("First Name"), 120, 630, 1350));
    m_captions.append(
        context.addLabel(m_frame, QStringLiteral("lblDisp(7)"), QStringLiteral("Last Name"), 120, 1050, 1350));
    m_captions.append(
        context.addLabel(m_frame, QStringLiteral("lblDisp(6)"), QStringLiteral("- or -"), 1560, 1440, 1350));
    m_captions.append(
        context.addLabel(m_frame, QStringLiteral("lblDisp(8)"), QStringLiteral("Group"), 120, 1875, 1350));
    // Arguments are name, maximum length, left, top, width in twips, help id and firstCap: first
    // and last names take 20 characters, the group 50.
    context.addBox(m_frame, QStringLiteral("txtFirst"), 20, 1560, 615, 2640, 1082, true);
    context.addBox(m_frame, QStringLiteral("txtLast"), 20, 1560, 1035, 2640, 1083, true);
    context.addBox(m_frame, QStringLiteral("txtGroup"), 50, 1560, 1860, 2640, 1084, true);
    // alignFields skips lblArtist(1) and any caption starting at 600 twips or more, so the "- or
    // -" caption at 1560 does not push the box column right.
    EditPageContext::alignFields(m_frame, m_captions);
    // typedAny checks only these three boxes.
    m_fieldNames = {QStringLiteral("txtFirst"), QStringLiteral("txtLast"), QStringLiteral("txtGroup")};
}

void ArtistPage::clearFields()
{
    // The heading loses the artist's name and goes back to the bare caption.
    m_context.label(QStringLiteral("lblArtist(1)"))->setText(QStringLiteral("Artist:"));
    for (const QString &name : std::as_const(m_fieldNames))
        m_context.box(name)->clear();
}

QString ArtistPage::display(const QString &key)
{
    // An unknown key gives an empty optional, and the empty return tells the caller the entry is
    // gone while the fields are left as they were.
    const std::optional<ArtistRow> artist = m_context.store.artist(key);
    if (!artist)
        return QString();
    m_context.label(QStringLiteral("lblArtist(1)"))->setText(QStringLiteral("Artist: ") + artist->display);
    m_context.box(QStringLiteral("txtFirst"))->setText(artist->first.toString());
    m_context.box(QStringLiteral("txtLast"))->setText(artist->last.toString());
    // A non-null group value means the artist is a group, whose display name goes in the group
    // box; a person leaves it empty.
    m_context.box(QStringLiteral("txtGroup"))->setText(artist->group.isNull() ? QString() : artist->display);
    return artist->key;
}

QString ArtistPage::modifyRefusal(const QString &text) const
{
    // Only the placeholder returned by unknownArtist is refused; for it the result reads You
    // cannot modify "<text>"., and any other text gets an empty string, which allows Modify.
    if (text != CatalogueEditor::unknownArtist())
        return QString();
    return QStringLiteral("You cannot modify \"") + text + QStringLiteral("\".");
}

// The adding flag is ignored; saveArtist gets only originalKey, which is empty for a new entry.
CatalogueEditor::Outcome ArtistPage::save(const QString &originalKey, bool)
{
    return m_context.editor.saveArtist(m_context.box(QStringLiteral("txtFirst"))->text(),
                                       m_context.box(QStringLiteral("txtLast"))->text(),
                                       m_context.box(QStringLiteral("txtGroup"))->text(), originalKey);
}
