#pragma once

#include "core/ScreenServices.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class AppState;
class HostCommands;
class HostHelp;
class HostOperations;
class HostScreens;
class HostStatus;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;
class RowAccess;
struct NumberBoxRule;
struct OptionBox;

// The Properties screen: the frame fraOptions with the three numeric settings,
// the eight option check boxes and the progress bar pbrOptions. Load_Properties
// shows and fills it; Save_Properties validates and stores the three numbers and
// is what leaving the screen runs; each check box asks for confirmation, stores
// its option and runs the option's follow-up.
class PropertiesScreen : public QObject, public ScreenLoader
{
    Q_OBJECT

public:
    // What the screen reaches outside the main window's host interface.
    struct Links
    {
        // The default audio CD player switch.
        std::function<bool()> isDefaultPlayer;
        // False with the reason when nothing could be switched.
        std::function<bool(QString *error)> toggleDefaultPlayer;
        // Records the player registered before this program, on the first showing after
        // a new version (Player App is Null then).
        std::function<void()> recordPreviousPlayer;
        // Shows a help topic at once.
        std::function<void(int topic)> showHelpTopic;
        // Gives a control with a help topic in its tag its What's This handler
        // (the text-box form for a text box).
        std::function<void(QWidget *control, bool textBox)> offerWhatsThis;
    };

    PropertiesScreen(HostScreens &screens, HostCommands &commands, HostStatus &status, HostOperations &operations,
                     HostHelp &help, AppState &state, RowAccess &properties, Links links, QObject *parent = nullptr);
    ~PropertiesScreen() override;

    // Registers the screen as the loader of "3Properties".
    void registerWith();

    // ScreenLoader
    void loadScreen(Screen screen) override;
    bool leaveScreen() override;

    void Load_Properties();
    // SaveOK: true when the three values were stored; false when a message was shown.
    bool Save_Properties();
    // The values are stored when they are valid and left unstored when not, without a
    // message (the session is ending and cannot be refused).
    void saveQuietly();

    QFrame *fraOptions() const { return m_fraOptions; }
    QLineEdit *numberBox(const QString &name) const { return m_numberBoxes.value(name); }
    QCheckBox *optionBox(const QString &name) const { return m_optionBoxes.value(name); }
    QProgressBar *pbrOptions() const { return m_pbrOptions; }

    static QString updatedText() { return QStringLiteral("Properties updated successfully."); }
    static QString loadedText() { return QStringLiteral("Change a value to modify properties."); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    bool numberBoxCounts(const QLineEdit *box) const;
    // The first failing box and its message; nullptr when all pass.
    const NumberBoxRule *firstFailure(QString *message) const;
    bool storeNumbers();
    void txtIntroSecs_Validate(QWidget *now);
    void option_Click(const OptionBox &option, bool checked);
    QString confirmationText(const OptionBox &option, bool checked);
    bool storeOption(const OptionBox &option, bool checked);
    bool applyFollowUp(const OptionBox &option, bool checked);
    static bool renormalisesNames(const OptionBox &option, bool checked);
    void setBack(const OptionBox &option, bool checked);
    void runOperation(const QString &operation);
    void storeFailed(const QString &errorText);

    HostScreens &m_screens;
    HostCommands &m_commands;
    HostStatus &m_status;
    HostOperations &m_operations;
    HostHelp &m_help;
    AppState &m_state;
    RowAccess &m_properties;
    Links m_links;
    QPointer<QFrame> m_fraOptions;
    QHash<QString, QLineEdit *> m_numberBoxes;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, QCheckBox *> m_optionBoxes;
    QProgressBar *m_pbrOptions = nullptr;
    bool m_validating = false;
};
