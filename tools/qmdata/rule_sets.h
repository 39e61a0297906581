// The rule sets that qmdata checks. Each is a function `void qmdata::AddXRules(RuleBook&)`,
// defined in a rules_*.cpp file of its own, that adds its rules to book.files and
// book.trees; kRuleSets in rules.cpp lists them, one line each, in the order they run.
#pragma once

#include "tools/qmdata/rules.h"

namespace qmdata {

void AddTableFileRules(RuleBook& book);
void AddTableLinkRules(RuleBook& book);
void AddTableReferenceRules(RuleBook& book);
void AddWordRules(RuleBook& book);
void AddFloorRules(RuleBook& book);
void AddPartyFileRules(RuleBook& book);
void AddEndingRules(RuleBook& book);
void AddTutorialRules(RuleBook& book);
void AddPlanRules(RuleBook& book);

}  // namespace qmdata
