#pragma once

#include <QObject>
#include <QString>

// The main window's player variables that the drive handling and the disc
// reader share. Each reads and assigns as a plain value; an assignment that
// changes one emits its signal, so that a screen showing it learns of the change.
class PlayerState : public QObject
{
    Q_OBJECT

public:
    template<typename T, typename Arg>
    class Value
    {
    public:
        Value(PlayerState *owner, void (PlayerState::*changed)(Arg))
            : m_owner(owner)
            , m_changed(changed)
        {
        }
        Value(const Value &) = delete;

        Value &operator=(const T &value)
        {
            if (m_value != value) {
                m_value = value;
                (m_owner->*m_changed)(m_value);
            }
            return *this;
        }
        Value &operator=(const Value &other) { return *this = other.m_value; }
        operator const T &() const { return m_value; }
        const T &value() const { return m_value; }

        // For the text value.
        bool isEmpty() const { return m_value.isEmpty(); }
        void clear() { *this = T(); }

    private:
        PlayerState *m_owner;
        void (PlayerState::*m_changed)(Arg);
        T m_value{};
    };

    explicit PlayerState(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // The drive named by the command line (its device name); "" when none.
    Value<QString, const QString &> CommandDrive{this, &PlayerState::commandDriveChanged};
    // The door was closed by the program since the drive was chosen.
    Value<bool, bool> DoorClosed{this, &PlayerState::doorClosedChanged};
    // The table of contents of the disc in the drive has been read and shown.
    Value<bool, bool> DiscLoaded{this, &PlayerState::discLoadedChanged};
    // The first positioning on a new disc only seeks.
    Value<bool, bool> SeekOnly{this, &PlayerState::seekOnlyChanged};

signals:
    void commandDriveChanged(const QString &drive);
    void doorClosedChanged(bool closed);
    void discLoadedChanged(bool loaded);
    void seekOnlyChanged(bool seekOnly);
};
