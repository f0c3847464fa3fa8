// The commandlet base class and the class registration record that the host
// uses to find, announce and construct a commandlet by name.
#pragma once

#include <memory>

#include "platform/fstring.h"

class UCommandlet {
 public:
  virtual ~UCommandlet() = default;
  // Called once before Main.
  virtual void InitExecution() {}
  // The run; Parms is the text after the commandlet's name.
  virtual INT Main(const FString& Parms) = 0;
  // What the process should exit with once Main has returned: 0 for a run
  // without fault, 1 when the run recorded one.
  virtual int ExitStatus() const { return 0; }
};

// What the host needs to know of a commandlet class.
struct FClassRecord {
  const TCHAR* Package;  // "Vellicor"
  const TCHAR* Name;     // "Parse"
  size_t Size;           // size of the object
  // The class-load hook, run when the class is registered.
  void (*StaticConstructor)();
  // Constructs one object with every member at its initial value.
  std::unique_ptr<UCommandlet> (*Construct)();
};
