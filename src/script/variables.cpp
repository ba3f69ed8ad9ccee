#include "script/variables.h"

#include "core/engine.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/var_codes.h"

namespace hotaru {

using script_message::kOutOfRange;

namespace {

int32_t ReadBank(const VariableBanks &v, char bank, size_t i) {
  switch (bank) {
    case 'V':
      return v.V[i];
    case 'B':
      return v.B[i];
    case 'F':
      return v.F.test(i) ? 1 : 0;
    case 'E':
      return v.E.test(i) ? 1 : 0;
    case 'D':
      return v.D[i];
    case 'R':
      return v.R[i];
    case 'S':
      return v.S[i];
    case 'L':
      return v.L[i];
    default:
      return v.G[i];
  }
}

void WriteBank(VariableBanks &v, char bank, size_t i, int32_t value) {
  switch (bank) {
    case 'V':
      v.V[i] = static_cast<int16_t>(value);
      break;
    case 'B':
      break;  // bank B is filled only from save data; assignments leave it
    case 'F':
      v.F.set(i, value != 0);
      break;
    case 'E':
      if (value != 0) v.E.set(i);  // a global flag stays set
      break;
    case 'D':
      v.D[i] = value;
      break;
    case 'R':
      v.R[i] = value;
      break;
    case 'S':
      v.S[i] = value;
      break;
    case 'L':
      v.L[i] = static_cast<int16_t>(value);
      break;
    default:
      v.G[i] = value;
      break;
  }
}

}  // namespace

int32_t ReadParam(Engine &e, int code) {
  if (const VarBank *bank = BankOfCode(code))
    return ReadBank(e.vars, bank->letter, static_cast<size_t>(code - bank->base));
  if (code >= kCodeConstant && code < kCodeConstantEnd) return code - kCodeConstant;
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
  const VarBank *bank = BankOfCode(code);
  if (!bank) {
    ScriptReport(e, kReportRuntime, kOutOfRange);
    return;
  }
  WriteBank(e.vars, bank->letter, static_cast<size_t>(code - bank->base), value);
}

void SetFlagE(Engine &e, int n) {
  if (n >= 0 && n < kBankE) e.vars.E.set(static_cast<size_t>(n));
}

bool FlagE(const Engine &e, int n) {
  return n >= 0 && n < kBankE && e.vars.E.test(static_cast<size_t>(n));
}

void SeedRandom(Engine &e, uint32_t seed) {
  e.core.randomState = seed;
}

int NextRandom(Engine &e) {
  e.core.randomState = e.core.randomState * 22695477u + 1u;
  return static_cast<int>((e.core.randomState >> 16) & 0x7FFF);
}

}  // namespace hotaru
