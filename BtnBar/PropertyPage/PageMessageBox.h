#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QString>
#include <functional>

class QWidget;

// The property page's message boxes. Styles: 48 an exclamation icon with OK;
// 308 Yes and No with an exclamation icon and No as the default. Answers: 1 OK,
// 6 Yes, 7 No.
//
// Tests install a handler that receives each box in place of showing it and
// gives its answer.
class TAVRINE_EXPORT PageMessageBox
{
public:
    enum Style
    {
        Exclamation = 48,
        YesNoExclamationDefaultNo = 308
    };
    enum Answer
    {
        Ok = 1,
        Yes = 6,
        No = 7
    };
    using Handler = std::function<int(const QString &text, const QString &title, int style)>;

    static int show(QWidget *parent, const QString &text, const QString &title, int style);
    // An empty handler shows real boxes again.
    static void setTestHandler(Handler handler);
};
