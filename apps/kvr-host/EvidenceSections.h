#pragma once

#include "ReportContent.h"

class QChart;
class ReportPages;

// The pages of the report on a patient's item sets, from a page of their
// own: the probes (how many of each phase, a short baseline said plainly),
// the plot of their shares with the phase changes and the standardised
// tests (`plot`, when there are probes), their table and the means of each
// phase, the effect sizes of the trained and the control set, the dose
// against the weekly target, the wrong answers by what the chosen picture
// was, and the standardised tests. Nothing for a patient without them
// (EvidenceContent::Empty).
void LayOutEvidence(const ReportContent& content, QChart* plot, ReportPages& pages);
