`process
class DemoSounds extends Info;

`namespace(SOUND_PKG,Ambient)
`require(inc/DemoCommon.uci,true)
`import(Sounds,uax,,,,,)

`ifdef(TRACE)
`error(TRACE is defined only in DemoActor,true)
`endif
`define(LOUD)
`undef(LOUD)
`ifndef(LOUD)
var float Volume;
`endif

var name SoundPackage;

defaultproperties
{
	SoundPackage=SOUND_PKG
	Volume=0.5
}
`warn(sound packages are loaded by name)
