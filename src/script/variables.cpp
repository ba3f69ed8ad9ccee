#include "script/variables.h"

#include "base/engine.h"
#include "base/random.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/var_codes.h"

namespace hotaru {

using script_message::kOutOfRange;

namespace {

// The first code of each bank, as the table gives it.
constexpr int FirstCode(char letter) {
  return BankOfLetter(letter)->base;
}
constexpr int kCodeB = FirstCode('B');
constexpr int kCodeF = FirstCode('F');
constexpr int kCodeE = FirstCode('E');
constexpr int kCodeD = FirstCode('D');
constexpr int kCodeR = FirstCode('R');
constexpr int kCodeS = FirstCode('S');
constexpr int kCodeL = FirstCode('L');
constexpr int kCodeG = FirstCode('G');
// The reads and writes test the codes against the banks in code order: a chain of compares is
// the quickest way to a bank, and assignments run on every step of a busy script.
static_assert(FirstCode('V') == 0 && kCodeB < kCodeF && kCodeF < kCodeE && kCodeE < kCodeD &&
                  kCodeD < kCodeR && kCodeR < kCodeS && kCodeS < kCodeL && kCodeL < kCodeG &&
                  kCodeG < kCodeConstant,
              "the banks in code order");

}  // namespace

int32_t ReadParam(Engine &e, int code) {
  VariableBanks &v = e.vars;
  if (code < 0) {
    ScriptReport(e, kReportRuntime, kOutOfRange);
    return 0;
  }
  if (code < kCodeB) return v.V[static_cast<size_t>(code)];
  if (code < kCodeF) return v.B[static_cast<size_t>(code - kCodeB)];
  if (code < kCodeE) return v.F.test(static_cast<size_t>(code - kCodeF)) ? 1 : 0;
  if (code < kCodeD) return v.E.test(static_cast<size_t>(code - kCodeE)) ? 1 : 0;
  if (code < kCodeR) return v.D[static_cast<size_t>(code - kCodeD)];
  if (code < kCodeS) return v.R[static_cast<size_t>(code - kCodeR)];
  if (code < kCodeL) return v.S[static_cast<size_t>(code - kCodeS)];
  if (code < kCodeG) return v.L[static_cast<size_t>(code - kCodeL)];
  if (code < kCodeConstant) return v.G[static_cast<size_t>(code - kCodeG)];
  if (code < kCodeConstantEnd) return code - kCodeConstant;
  ScriptReport(e, kReportRuntime, kOutOfRange);
  return 0;
}

int32_t ReadExpr(Engine &e, int code) {
  if (code < kCodeConstant) return ReadParam(e, code);
  if (code < kCodeRandomEnd) {
    int range = code - kCodeConstant;
    // A range of 0 (the constant 0 used as a selecting variable) has no random number; 0.
    return range == 0 ? 0 : NextRandom(e) % range;
  }
  ScriptReport(e, kReportRuntime, kOutOfRange);
  return 0;
}

void WriteVar(Engine &e, int code, int32_t value) {
  VariableBanks &v = e.vars;
  if (code < 0 || code >= kCodeConstant) {
    ScriptReport(e, kReportRuntime, kOutOfRange);
    return;
  }
  if (code < kCodeB) {
    v.V[static_cast<size_t>(code)] = static_cast<int16_t>(value);
  } else if (code < kCodeF) {
    // Bank B is filled only from save data; assignments leave it.
  } else if (code < kCodeE) {
    v.F.set(static_cast<size_t>(code - kCodeF), value != 0);
  } else if (code < kCodeD) {
    if (value != 0) v.E.set(static_cast<size_t>(code - kCodeE));  // a global flag stays set
  } else if (code < kCodeR) {
    v.D[static_cast<size_t>(code - kCodeD)] = value;
  } else if (code < kCodeS) {
    v.R[static_cast<size_t>(code - kCodeR)] = value;
  } else if (code < kCodeL) {
    v.S[static_cast<size_t>(code - kCodeS)] = value;
  } else if (code < kCodeG) {
    v.L[static_cast<size_t>(code - kCodeL)] = static_cast<int16_t>(value);
  } else {
    v.G[static_cast<size_t>(code - kCodeG)] = value;
  }
}

void SetFlagE(Engine &e, int n) {
  if (n >= 0 && n < kBankE) e.vars.E.set(static_cast<size_t>(n));
}

bool FlagE(const Engine &e, int n) {
  return n >= 0 && n < kBankE && e.vars.E.test(static_cast<size_t>(n));
}

}  // namespace hotaru
