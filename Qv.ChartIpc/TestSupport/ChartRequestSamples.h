#pragma once

namespace Qv::TestSupport {

// The chart request of an aspect study at Greenwich (Europe/London, 51.4769 N, 0 E, 154 ft) for
// 2024-03-05 13:30:00 UT, tropical, geocentric, ecliptic, with the Sun and Mars selected and the
// aspect angles 0, 90 and 180, exactly as it goes over the wire.
inline const char *const WorkedExampleChartRequest
    = R"({"SchemaVersion":1,"RequestType":"OpenMundaneChart","Transit":null,"Mundane":)"
      R"({"Params":{"LocalDateTime":"2024-03-05T13:30:00","DateTimeUtc":"2024-03-05T13:30:00.000",)"
      R"("Location":{"Name":"Greenwich","TimeZoneId":"Europe/London","Latitude":51.4769,)"
      R"("Longitude":0,"Height":154},"ZodiacSystem":0,"CoordinateOrigin":0,"ReferencePlane":0},)"
      R"("Bodies":[{"Nbr":0,"Name":"Sun","ShortName":"Sun","BodyType":1},)"
      R"({"Nbr":4,"Name":"Mars","ShortName":"Mar","BodyType":1}],"AspectAngles":[0,90,180],)"
      R"("ParallelAspectDisplay":null}})";

} // namespace Qv::TestSupport
