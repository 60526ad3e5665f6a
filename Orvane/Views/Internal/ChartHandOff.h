#pragma once

#include <Qv.SwissEphemeris/DateTimeUTC.h>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace Orvane::Views::Internal {

// Hands a mundane chart of the moment, at the study's place, to the chart hand-off. Nothing
// happens when the study is no chart source. The hand-off goes on by itself: this returns at
// once, and its failures are the hand-off's to log. A study that fails to describe its chart is
// logged, never thrown into the event handler that asked.
void HandOffMundaneChart(const QObject *studyViewModel,
                         const Qv::SwissEphemeris::DateTimeUTC &moment);

} // namespace Orvane::Views::Internal
