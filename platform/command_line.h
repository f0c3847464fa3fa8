// The process command line, text search and parameter reading.
#pragma once

#include "platform/fstring.h"

// Every word after the program name, joined by single blanks; a word holding
// a blank is wrapped in double quotes. Set once by the host.
const FString& appCmdLine();
void appSetCmdLine(const FString& CmdLine);
// Joins words as appCmdLine and the commandlet parameters are joined.
FString appJoinWords(const TArray<FString>& Words);

// Finds Find in Str ignoring letter case; nullptr when it is absent.
const TCHAR* appStrfind(const TCHAR* Str, const TCHAR* Find);

// Finds Match (for example "project=") in Stream ignoring letter case and
// reads the value behind it: a value in double quotes with its blanks,
// otherwise the text up to the next blank. False when Match is absent.
bool Parse(const TCHAR* Stream, const TCHAR* Match, FString& Value);

// The leading number of a text as single precision: white space skipped, an
// optional sign, digits, a decimal point and an exponent; 0 when the text
// does not begin with a number.
float appAtof(const TCHAR* Text);
