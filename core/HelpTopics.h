#pragma once

#include "core/HelpTopicNumbers.h"

#include <QList>

// Every help topic number the program uses: the screens' and windows' F1 topics
// and the What's This topics of their controls. The help folder holds one page
// per number (a test holds the two together); screens take their numbers from here.
namespace HelpTopics {

struct Topic
{
    int number;
    const char *subject;
};

// The topics in ascending order of number.
const QList<Topic> &all();
bool isUsed(int number);

// Topics that the help and option routines name themselves.
constexpr int FirstRun = HelpTopic::WelcomeToOrvak;           // opened on the first Properties screen of a new version
constexpr int PropertiesScreen = HelpTopic::PropertiesScreen; // F1 on the Properties screen

} // namespace HelpTopics
