/*
 * Holds the fixed table of the Properties screen's option check boxes and their confirmation
 * texts. The table is built once, on first use, and returned by reference, so the pointers that
 * find returns and the references the screen keeps to its entries stay valid for the life of the
 * program. find looks up an entry by box name. magazinesInUseText is the stronger warning used
 * when Use Magazines is unchecked while at least one magazine exists.
 */
#include "mainwindow/options/OptionBoxes.h"

namespace OptionBoxes {

namespace {
// A carriage return and line feed, twice: a blank line between two paragraphs of a message.
const QString TwoBreaks = QStringLiteral("\r\n\r\n");
}

const QList<OptionBox> &all()
{
    // The screen lays out one row per entry in this order, below the number boxes, and connects
    // each box's Click to its entry. The fields are the name, caption, Properties field, help
    // topic, the What's This flag, then the text for checking and the text for unchecking.
    static const QList<OptionBox> boxes = {
        {QStringLiteral("chkOverlay"), QStringLiteral("Bypass Question on CDDB Link overlay"),
         QStringLiteral("Bypass Question"), 2030, true,
         QStringLiteral("You have inserted a checkmark in Bypass Question.  No question is displayed when the CD used "
                        "during CDDB Link already has information posted in Orvak. The CDDB Link information will "
                        "automatically overlay the current information."),
         QStringLiteral("You have removed the checkmark in Bypass Question.  Whenever the CD used during CDDB Link "
                        "already has information posted in Orvak, a question will be displayed asking whether to "
                        "overlay current information.")},
        {QStringLiteral("chkTracksOnly"), QStringLiteral("Add tracks only from CDDB Link"),
         QStringLiteral("Tracks Only"), 4001, true,
         QStringLiteral("You have inserted a checkmark in Add Tracks Only.  Whenever a CD is already linked, only the "
                        "track information will be added from CDDB Link.  This should only be set when users have "
                        "added CD information manually (but not tracks) and would like to have CDDB Link fill in "
                        "tracks only."),
         QStringLiteral("You have removed the checkmark in Add Tracks Only.  Orvak will no longer just add the track "
                        "information during CDDB Link when the CD is already linked.")},
        {QStringLiteral("chkSort"), QStringLiteral("Display items with SmartTitle"), QStringLiteral("Sort Display"),
         2031, true,
         QStringLiteral("You have inserted a checkmark in SmartTitle. It automatically 'sorts' individuals by placing "
                        "last name before first name and forcing 'The ' and 'A ' to the end of an item.") +
             TwoBreaks + QStringLiteral("(Example: 'The Beatles' becomes 'Beatles, The')."),
         QStringLiteral("You have removed the checkmark in SmartTitle.  Artists will return to first name followed by "
                        "last name and 'The ' and 'A ' go back to the beginning of items.") +
             TwoBreaks + QStringLiteral("(Example: 'Beatles, The' becomes 'The Beatles').")},
        {QStringLiteral("chkFirstCap"), QStringLiteral("Capitalize words with FirstCap"), QStringLiteral("FirstCap"),
         2032, true,
         QStringLiteral("You have placed a checkmark in FirstCap.  All words in CD titles, Artists, Music Styles, "
                        "Magazines and Track Titles are automatically capitalized."),
         QStringLiteral(
             "You have removed the checkmark from FirstCap.  Any new capitalization must be done manually.")},
        {QStringLiteral("chkDefaultPlayer"), QStringLiteral("Default audio CD Player"), QString(), 2033, true,
         QStringLiteral("You have placed a checkmark in Default Player.  Orvak will automatically start whenever you "
                        "insert an audio CD in your CD-ROM drive."),
         QStringLiteral("You have removed the checkmark from Default Player.  The original CD Player will "
                        "automatically start whenever you insert an audio CD in your CD-ROM drive.")},
        {QStringLiteral("chkMagAssign"), QStringLiteral("Use Magazines"), QStringLiteral("Magazine Assign"), 2034, true,
         QStringLiteral("You have placed a checkmark in Use Magazines.  Any references to Magazines will be available "
                        "to you."),
         QStringLiteral("You have removed the checkmark from Use Magazines.  Any references to Magazines will be "
                        "disabled.")},
        {QStringLiteral("chkConfirmExit"), QStringLiteral("Confirmation on Exit"), QStringLiteral("Confirm Exit"), 2035,
         true,
         QStringLiteral("You have placed a checkmark in Confirmation on Exit.  Each time you exit Orvak, a message "
                        "will be displayed requesting you to confirm exiting."),
         QStringLiteral("You have removed the checkmark from Confirmation on Exit.  When you exit Orvak, no message "
                        "will be displayed requesting you to confirm exiting.")},
        {QStringLiteral("chkRemote"), QStringLiteral("Use Remote Player"), QStringLiteral("Remote Player"), 2035, false,
         QStringLiteral("You have placed a checkmark in Use Remote Player.  Each time you start Orvak, the Remote "
                        "Player will be added to the system tray.  It is also added after you click OK.  The Remote "
                        "Player allows you to control CD Player functions remotely in case you are accessing windows "
                        "other than the CD Player window."),
         QStringLiteral("You have removed the checkmark from Use Remote Player.  Orvak's Remote Player will be removed "
                        "from the system tray and unavailable until you check this again.")},
    };
    // A static local is built on the first call only, and later calls return the same list.
    return boxes;
}

const OptionBox *find(const QString &name)
{
    // The search is linear and case-sensitive on the box name. The eight names are all different,
    // so at most one entry can match.
    for (const OptionBox &box : all()) {
        // The result points at the element inside the static list, so it stays valid after the
        // call returns.
        if (box.name == name)
            return &box;
    }
    return nullptr;
}

// confirmationText uses this only when Use Magazines is being unchecked and the magazines
// recordset has at least one row.
QString magazinesInUseText()
{
    return QStringLiteral("You have removed the checkmark from Use Magazines.  Yet you have created at least one "
                          "magazine.") +
           TwoBreaks + QStringLiteral("Are you sure you want to disable all references to Magazines?");
}

} // namespace OptionBoxes
