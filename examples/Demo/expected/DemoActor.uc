//`process
//=============================================================================
// DemoActor: the directive language at work.
//=============================================================================
class DemoActor extends Actor;

//`include(inc/DemoCommon.uci,true)
// Shared by every class of the demo (from DemoActor.uc)
const DEMO_VERSION = 2;
//`ifndef(TRACE)
const DEMO_TRACE = false;
//`endif
//`define(TRACE)
//`import(Textures,pcx,TEXTURE,Wood,,2,DemoPkg)
#exec TEXTURE IMPORT NAME=Oak FILE="Textures/Oak.pcx" GROUP=Wood FLAGS=2 PACKAGE=DemoPkg
#exec TEXTURE IMPORT NAME=Pine FILE="Textures/Pine.pcx" GROUP=Wood FLAGS=2 PACKAGE=DemoPkg

//`ifdef(TRACE)
var int TraceLevel;
//`else
//var int Unused;
//`endif

//`if(VERSION>=2)
var string Feature;        // only from version 2 on
//`else if(VERSION==1)
//var string OldFeature;
//`else
//var string NoFeature;
//`endif

var int Id, Mode;

function PostBeginPlay()
{
	Id = 1000;
	Mode = 0;
	log("Class DemoActor of package DemoPkg, line 36 of 38");
	BroadcastMessage("Started");
	Mode = Clamp(Mode, 0, 1);
//`remove.start
//	log("scaffolding that never ships");
//`remove.end
}
//`log(DemoActor is done)
