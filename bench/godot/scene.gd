# Builds Grey Beach in Godot from the description compare.py wrote (scene.json), the same boxes,
# models, sun, fog and HUD our game draws, then times its frames: after a warm-up it keeps each
# frame's time and prints the median, and quits.
extends Spatial

const WARM_UP_FRAMES = 60
var timed_frames = 600
var frame_times = []
var last_usec = 0
var frames = 0


func _ready():
	var file = File.new()
	file.open("res://scene.json", File.READ)
	var scene = parse_json(file.get_as_text())
	file.close()
	timed_frames = int(scene["frames"])
	_add_sky_and_sun(scene)
	_add_ground()
	for box in scene["boxes"]:
		_add_box(box)
	for model in scene["models"]:
		_add_model(model)
	_add_camera_and_gun(scene)
	_add_hud()


func _place(node, entry):
	node.translation = Vector3(entry["position"][0], entry["position"][1], entry["position"][2])
	var r = entry["rotation"]
	node.rotation_degrees = Vector3(r[0], r[1], r[2])


func _add_sky_and_sun(scene):
	var environment = Environment.new()
	var sky = ProceduralSky.new()
	sky.sky_top_color = Color(0.42, 0.55, 0.72)
	sky.sky_horizon_color = Color(0.78, 0.8, 0.82)
	sky.ground_horizon_color = Color(0.6, 0.6, 0.6)
	environment.background_mode = Environment.BG_SKY
	environment.background_sky = sky
	environment.ambient_light_color = Color(0.55, 0.58, 0.62)
	environment.ambient_light_sky_contribution = 0.5
	environment.fog_enabled = true
	environment.fog_color = Color(0.78, 0.8, 0.82)
	environment.fog_depth_begin = 20.0
	environment.fog_depth_end = 90.0
	var world = WorldEnvironment.new()
	world.environment = environment
	add_child(world)

	var sun = DirectionalLight.new()
	_place(sun, scene["sun"])
	# Like ours: one orthogonal map over the fight, 1024 square, filtered.
	sun.shadow_enabled = true
	sun.directional_shadow_mode = DirectionalLight.SHADOW_ORTHOGONAL
	sun.directional_shadow_max_distance = 60.0
	add_child(sun)


func _add_ground():
	var ground = MeshInstance.new()
	var plane = PlaneMesh.new()
	plane.size = Vector2(120, 120)
	ground.mesh = plane
	var material = SpatialMaterial.new()
	material.albedo_color = Color(0.55, 0.54, 0.5)
	ground.material_override = material
	add_child(ground)


func _add_box(box):
	var node = MeshInstance.new()
	var cube = CubeMesh.new()
	cube.size = Vector3(box["size"][0], box["size"][1], box["size"][2])
	node.mesh = cube
	var material = SpatialMaterial.new()
	material.albedo_color = Color(0.62, 0.6, 0.56)
	node.material_override = material
	_place(node, box)
	add_child(node)


func _add_model(model):
	var instance = load("res://" + model["file"]).instance()
	if model.has("node"):
		# A kit of props: only the named prop is shown.
		for child in instance.get_children():
			if child is Spatial and child.name != model["node"]:
				child.queue_free()
	_place(instance, model)
	add_child(instance)
	if model.has("clip"):
		var players = instance.find_node("AnimationPlayer", true, false)
		if players:
			var animation = players.get_animation(model["clip"])
			if animation:
				animation.loop = true
			players.play(model["clip"])


func _add_camera_and_gun(scene):
	var camera = Camera.new()
	_place(camera, scene["camera"])
	camera.fov = scene["camera"]["fov"]
	camera.near = 0.05
	camera.far = 200.0
	camera.current = true
	add_child(camera)
	var gun = load("res://guns.glb").instance()
	# The armory holds every gun; the hand holds the carbine.
	for child in gun.get_children():
		if child is Spatial and child.name != "AshfrontCarbine":
			child.queue_free()
	gun.translation = Vector3(0.22, -0.22, -0.45)
	gun.rotation_degrees = Vector3(0, 180, 0)
	camera.add_child(gun)


func _add_label(layer, text, position, size):
	var label = Label.new()
	label.text = text
	label.rect_position = position
	label.rect_scale = Vector2(size, size)
	layer.add_child(label)


func _add_hud():
	var layer = CanvasLayer.new()
	add_child(layer)
	_add_label(layer, "Grey Beach : Kill 4 More Enemy To Complete Level.", Vector2(24, 18), 1.4)
	_add_label(layer, "01:59", Vector2(590, 20), 2.6)
	_add_label(layer, "4", Vector2(1120, 24), 2.4)
	_add_label(layer, "30 / 90", Vector2(1090, 610), 3.0)
	_add_label(layer, "0", Vector2(1240, 665), 2.0)
	var pause = ColorRect.new()
	pause.color = Color(0.2, 0.22, 0.25, 0.9)
	pause.rect_position = Vector2(1180, 8)
	pause.rect_size = Vector2(84, 84)
	layer.add_child(pause)
	var health_frame = ColorRect.new()
	health_frame.color = Color(0.1, 0.1, 0.1)
	health_frame.rect_position = Vector2(24, 668)
	health_frame.rect_size = Vector2(320, 28)
	layer.add_child(health_frame)
	var health = ColorRect.new()
	health.color = Color(0.2, 0.8, 0.35)
	health.rect_position = Vector2(27, 671)
	health.rect_size = Vector2(314, 22)
	layer.add_child(health)
	for tick in [Rect2(618, 358, 16, 3), Rect2(646, 358, 16, 3), Rect2(638, 338, 3, 16), Rect2(638, 366, 3, 16)]:
		var line = ColorRect.new()
		line.rect_position = tick.position
		line.rect_size = tick.size
		layer.add_child(line)


func _process(_delta):
	var now = OS.get_ticks_usec()
	frames += 1
	if frames > WARM_UP_FRAMES:
		frame_times.append(now - last_usec)
	last_usec = now
	if frame_times.size() >= timed_frames:
		frame_times.sort()
		print("GODOT_MEDIAN_MS ", frame_times[frame_times.size() / 2] / 1000.0)
		get_tree().quit()
