//`process
class DemoSounds extends Info;

//`namespace(SOUND_PKG,Ambient)
//`require(inc/DemoCommon.uci,true)
// Shared by every class of the demo (from DemoSounds.uc)
const DEMO_VERSION = 2;
//`ifndef(TRACE)
const DEMO_TRACE = false;
//`endif
//`import(Sounds,uax,,,,,)
#exec  obj load FILE="Sounds/Ambient.uax" PACKAGE=Ambient

//`ifdef(TRACE)
//`error(TRACE is defined only in DemoActor,true)
//`endif
//`define(LOUD)
//`undef(LOUD)
//`ifndef(LOUD)
var float Volume;
//`endif

var name SoundPackage;

defaultproperties
{
	SoundPackage=Ambient
	Volume=0.5
}
//`warn(sound packages are loaded by name)
