@echo off
rem Builds a script package on Windows: preprocess, then compile.
rem Put this file into the package folder (beside MyPackage.upc) and run it.
cd /d "%~dp0..\System"
set PROJECT=..\MyPackage\MyPackage.upc

rem Vellicor exits with status 1 when a class could not be written: stop there
rem instead of compiling stale sources.
vellicor.exe project=%PROJECT%
if errorlevel 1 exit /b 1
rem The compiler's messages name the generated classes: vellicor.map shows them
rem at the lines of your sources, and its exit status tells of a compile error.
ucc.exe make -silent 2>&1 | vellicor.exe vellicor.map project=%PROJECT%
if errorlevel 1 exit /b 1
