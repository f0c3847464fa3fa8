`process
//=============================================================================
// DemoActor: the directive language at work.
//=============================================================================
class DemoActor extends Actor;

`include(inc/DemoCommon.uci,true)
`define(TRACE)
`import(Textures,pcx,TEXTURE,Wood,,2,DemoPkg)

`ifdef(TRACE)
var int TraceLevel;
`else
var int Unused;
`endif

`if(VERSION>=2)
var string Feature;        // only from version 2 on
`else if(VERSION==1)
var string OldFeature;
`else
var string NoFeature;
`endif

var int Id, Mode;

function PostBeginPlay()
{
	Id = `write(__NUMERATE_CPP__);
	Mode = `write(BUILD==release?0:1);
	log("Class __CLASS__ of package DEMO_PKG, line __LINE__ of __TOTAL_LINES__");
	DebugMsg(Started);
	ClampTo(Mode,0,1);
`remove.start
	log("scaffolding that never ships");
`remove.end
}
`log(DemoActor is done)
