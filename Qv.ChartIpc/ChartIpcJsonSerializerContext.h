#pragma once

#include "ChartRequestEnvelope.h"

#include <Qv.Platform/JsonWriter.h>

namespace Qv::ChartIpc {

// The chart-request wire format, shared with Veltram: compact JSON, members under their declared
// names in declared order, null written rather than left out (except a natal record's
// AmbiguousTimeResolution at Default), enumerations as integers (AmbiguousTimeResolution by
// name), bodies and Universal Time moments through their converters. A NaN or infinite number
// cannot be written: ArgumentError, and nothing is produced.
class ChartIpcJsonSerializerContext final
{
public:
    ChartIpcJsonSerializerContext() = delete;

    static Platform::Json::WriterOptions WriterOptions();

    static void Write(Platform::Json::JsonWriter &writer, const ChartRequestEnvelope &value);
    static void Write(Platform::Json::JsonWriter &writer, const OpenMundaneChartRequest &value);
    static void Write(Platform::Json::JsonWriter &writer, const OpenTransitChartRequest &value);
    static void Write(Platform::Json::JsonWriter &writer,
                      const ChartContracts::MundaneChartParams &value);
    static void Write(Platform::Json::JsonWriter &writer,
                      const ChartContracts::TransitChartParams &value);
    static void Write(Platform::Json::JsonWriter &writer, const SwissEphemeris::Location &value);
    static void Write(Platform::Json::JsonWriter &writer, const SwissEphemeris::NatalRecord &value);
};

} // namespace Qv::ChartIpc
