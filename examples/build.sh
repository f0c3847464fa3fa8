#!/bin/sh
# Builds a script package on Linux: preprocess, then compile.
# Put this file into the package folder (beside MyPackage.upc) and run it;
# it works from the game's System folder, where vellicor and ucc-bin are.
set -e
cd "$(dirname "$0")/../System"
PROJECT=../MyPackage/MyPackage.upc

# Vellicor exits with status 1 when a class could not be written; stop there
# instead of compiling stale sources.
./vellicor project="$PROJECT"
# The compiler's messages name the generated classes: vellicor.map shows them
# at the lines of your sources, and its exit status fails the build when the
# compiler reported an error.
./ucc-bin make -silent 2>&1 | ./vellicor vellicor.map project="$PROJECT"
