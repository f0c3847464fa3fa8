[project]
path=../Demo
debug=false
clean=false
printglobals=true
printnamespace=true
printfunctions=true
native_offset=1000
output=classes
input=classes/preprocessor

[globals]
VERSION=2
BUILD=release

[namespace]
DEMO_PKG=DemoPkg
DEMO_SOURCE=__FILE__

[functions]
DebugMsg(Msg)=BroadcastMessage("Msg")
ClampTo(V,Lo,Hi)=V = Clamp(V, Lo, Hi)
