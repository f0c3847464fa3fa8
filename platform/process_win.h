// The process start on Windows: the program's words and its standard output.
#pragma once

#include <string>
#include <vector>

// The words of the process command line, the program name first, as UTF-8:
// the form in which other systems hand them over, so that paths and values
// behave the same on both.
std::vector<std::string> appWindowsArguments();

// Puts standard output into binary mode: each log line ends in "\n" exactly,
// as on other systems, rather than in "\r\n".
void appBinaryStdout();
