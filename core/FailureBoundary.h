#pragma once

#include <QString>

#include <exception>
#include <functional>

// The one place where a failure that nothing handled ends the program: the event
// dispatch, the timers, the menu and toolbar operations and the start-up steps run
// their work through it. The failure is shown once, as "Error n: description" in a
// critical box with the application title, and the program ends at once with a
// non-zero exit code: no exit sequence runs, nothing is written, an open transaction
// is rolled back.
namespace FailureBoundary {

constexpr int exitCode = 1;
// The number shown for a failure that carries none of its own.
constexpr int internalErrorNumber = 51;

// Runs work; returns false when a failure escaped it (it was then reported and the
// program ended, or is ending).
bool run(const std::function<void()> &work);

// Reports the failure being handled (call only inside a catch block) and ends the program.
void reportCurrent();
// The box's text for the failure being handled: "Error n: description".
QString describeCurrent();

// Whether a failure has been reported; later failures are not shown again.
bool reported();

// How the program ends after the box; the default rolls back, closes the catalogue
// and leaves the process with exitCode. Tests replace it (an empty function restores
// the default) and call resetForTest() between cases.
void setEndProgram(std::function<void(int)> end);
void resetForTest();

} // namespace FailureBoundary
