// The entry point of kvr_hostviews.so, the library of the therapist's views
// that kvr-host loads when it first shows one (HostViews.h).
#include "HostViews.h"
#include "HostWindow.h"
#include "PatientReport.h"
#include "ReportContent.h"
#include "ReportIssuer.h"

namespace {

bool WriteReport(PatientStore& store, long long patient, const ReportRequest& report,
                 const ModuleSettings& settings, std::string& error) {
    ReportContent content = ReadReportContent(store, patient, report.patient, report.range, settings);
    content.issuer = ReportIssuer::Read(ReportIssuer::UsersFile());
    return WriteReportPdf(content, report.file, error);
}

constexpr HostViews kViews = {RunHostWindow, GrabHostWindow, WriteReport};

} // namespace

// The views for a program of the same build (`version` is its
// kHostViewsVersion); nothing for another.
extern "C" __attribute__((visibility("default"))) const HostViews* kvr_HostViews(int version) {
    return version == kHostViewsVersion ? &kViews : nullptr;
}
