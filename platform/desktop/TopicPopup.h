#pragma once

#include <QFrame>

class QLabel;

// The small What's This popup: a topic's text in a frame at the pointer. It closes
// at the next click, inside or outside it, or at any key.
class TopicPopup : public QFrame
{
    Q_OBJECT

public:
    TopicPopup(int topic, const QString &html, QWidget *parent = nullptr);

    int topic() const { return m_topic; }
    // The text shown, without its markup.
    QString plainText() const;

    // Shows a popup for the topic with its top left corner near globalPos, kept on
    // the screen. The popup deletes itself when it closes.
    static TopicPopup *popup(int topic, const QString &html, const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_topic;
    QLabel *m_label = nullptr;
};
