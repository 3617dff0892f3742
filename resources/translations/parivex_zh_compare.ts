<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AlignWin</name>
    <message>
        <source>Pull Open</source>
        <translation>拉开</translation>
    </message>
    <message>
        <source>Pull Open Line Set</source>
        <translation>拉开行设置</translation>
    </message>
    <message>
        <source>Pull out the section with insufficient comparison results.</source>
        <translation>拉开对比结果不理想的区段。</translation>
    </message>
    <message>
        <source>Start LineNum:</source>
        <translation>起始行号：</translation>
    </message>
    <message>
        <source>End LineNum:</source>
        <translation>结束行号：</translation>
    </message>
    <message>
        <source>Right on top</source>
        <translation>右侧在上</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CmpareMode</name>
    <message>
        <source>File Compare Finished !</source>
        <translation>文件对比完成！</translation>
    </message>
    <message>
        <source>BigFile Compare, left linenum %1 , right lineNum %2, Please Waiting !</source>
        <translation>大文件对比，左边行数 %1，右边行数 %2，请等待！</translation>
    </message>
    <message>
        <source>Can not read file %1 !</source>
        <translation>无法读取文件 %1 ！</translation>
    </message>
    <message>
        <source>Can not read file %1: %2</source>
        <translation>无法读取文件 %1：%2</translation>
    </message>
    <message>
        <source>File %1 was cut short on disk from %2 to %3 bytes; reload to compare it again.</source>
        <translation>磁盘上的文件 %1 已被截短，从 %2 字节变为 %3 字节；请重新加载后再对比。</translation>
    </message>
    <message>
        <source>File %1 grew on disk from %2 to %3 bytes; reload to compare it again.</source>
        <translation>磁盘上的文件 %1 已变大，从 %2 字节变为 %3 字节；请重新加载后再对比。</translation>
    </message>
    <message>
        <source>File %1 was changed on disk while it was compared; reload to compare it again.</source>
        <translation>对比期间磁盘上的文件 %1 已被修改；请重新加载后再对比。</translation>
    </message>
    <message>
        <source>Error : Max Bin File Size is 10M ! Exceeding file size !</source>
        <translation>错误：二进制文件最大为 10M ！文件大小超出！</translation>
    </message>
    <message>
        <source>Compare range error: start positions must not be negative and lengths at least 1 !</source>
        <translation>对比范围错误：起始位置不能为负数，长度至少为 1 ！</translation>
    </message>
    <message>
        <source>File Start Pos Exceeding File Size !</source>
        <translation>文件起始位置超出文件大小！</translation>
    </message>
</context>
<context>
    <name>CompareDirs</name>
    <message>
        <source>Dir Compare</source>
        <translation>目录对比</translation>
    </message>
    <message>
        <source>Open Dir</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>Reload Dir</source>
        <translation>重新加载目录</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>FileSize</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Modify Time</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Status: normal</source>
        <translation>状态：正常</translation>
    </message>
    <message>
        <source>Close ?</source>
        <translation>关闭？</translation>
    </message>
    <message>
        <source>Are you sure quit ?</source>
        <translation>确定要退出吗？</translation>
    </message>
    <message>
        <source>file [%1] may be not a text file, cmp in hex mode?</source>
        <translation>文件 [%1] 可能不是文本文件，是否以十六进制模式对比？</translation>
    </message>
    <message>
        <source>Yes[hex cmp]</source>
        <translation>是[十六进制对比]</translation>
    </message>
    <message>
        <source>No[text cmp]</source>
        <translation>否[文本对比]</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>left Dirs No Find Prev!</source>
        <translation>左侧目录向前没有找到！</translation>
    </message>
    <message>
        <source>right Dirs No Find Prev!</source>
        <translation>右侧目录向前没有找到！</translation>
    </message>
    <message>
        <source>left Dirs No Find Next!</source>
        <translation>左侧目录向后没有找到！</translation>
    </message>
    <message>
        <source>right Dirs No Find Next!</source>
        <translation>右侧目录向后没有找到！</translation>
    </message>
    <message>
        <source>Not Find</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>can not find %1</source>
        <translation>找不到 %1</translation>
    </message>
    <message>
        <source>now busy, please try later ...</source>
        <translation>正忙，请稍后再试 ...</translation>
    </message>
    <message>
        <source>Copy to right (Ctrl mult sel)</source>
        <translation>复制到右侧（Ctrl 多选）</translation>
    </message>
    <message>
        <source>Copy to left (Ctrl mult sel)</source>
        <translation>复制到左侧（Ctrl 多选）</translation>
    </message>
    <message>
        <source>Mark as equal (Ctrl mult sel)</source>
        <translation>标记为相同（Ctrl 多选）</translation>
    </message>
    <message>
        <source>Cover All Diffent File To Right in this dir</source>
        <translation>用本目录所有不同文件覆盖右侧</translation>
    </message>
    <message>
        <source>Cover All Diffent File To Left in this dir</source>
        <translation>用本目录所有不同文件覆盖左侧</translation>
    </message>
    <message>
        <source>Copy Unique File To Other Side</source>
        <translation>复制独有文件到另一侧</translation>
    </message>
    <message>
        <source>Cover Diffent File To Right (Traverse subdirectories)</source>
        <translation>用不同文件覆盖右侧（遍历子目录）</translation>
    </message>
    <message>
        <source>Cover Diffent File To Left (Traverse subdirectories)</source>
        <translation>用不同文件覆盖左侧（遍历子目录）</translation>
    </message>
    <message>
        <source>Copy Unique File To Other Side (Traverse subdirectories)</source>
        <translation>复制独有文件到另一侧（遍历子目录）</translation>
    </message>
    <message>
        <source>Delete These File (Ctrl mult sel)</source>
        <translation>删除这些文件（Ctrl 多选）</translation>
    </message>
    <message>
        <source>Delete Only in This Side</source>
        <translation>删除仅在本侧的文件</translation>
    </message>
    <message>
        <source>Cope Path To Clipboard</source>
        <translation>复制路径到剪贴板</translation>
    </message>
    <message>
        <source>Select Left File To Cmp</source>
        <translation>选择左侧对比文件</translation>
    </message>
    <message>
        <source>Select Right File To Cmp</source>
        <translation>选择右侧对比文件</translation>
    </message>
    <message>
        <source>Find File By Name</source>
        <translation>按名称查找文件</translation>
    </message>
    <message>
        <source>%1 leads through a link, skip ...</source>
        <translation>%1 经过链接，跳过 ...</translation>
    </message>
    <message>
        <source>copy file %1 failed, please check file auth !</source>
        <translation>复制文件 %1 失败，请检查文件权限！</translation>
    </message>
    <message>
        <source>%1 not exist, skip ...</source>
        <translation>%1 不存在，跳过 ...</translation>
    </message>
    <message>
        <source>%1 is exist, skip ...</source>
        <translation>%1 已存在，跳过 ...</translation>
    </message>
    <message>
        <source>Replace ?</source>
        <translation>替换？</translation>
    </message>
    <message>
        <source>%1 is exist, if replace ?</source>
        <translation>%1 已存在，是否替换？</translation>
    </message>
    <message>
        <source>copy %1 files, skip %2 files</source>
        <translation>复制 %1 个文件，跳过 %2 个文件</translation>
    </message>
    <message>
        <source>Copy Or Replace ALL</source>
        <translation>全部复制或替换</translation>
    </message>
    <message>
        <source>Copy Or Replace %1 item files ?</source>
        <translation>复制或替换 %1 个文件？</translation>
    </message>
    <message>
        <source>copy file %1 to %2 .</source>
        <translation>复制文件 %1 到 %2 。</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>cover file %1 please waiting</source>
        <translation>正在覆盖文件 %1，请稍候</translation>
    </message>
    <message>
        <source>cover file finish, total cover %1 files</source>
        <translation>覆盖文件完成，共覆盖 %1 个文件</translation>
    </message>
    <message>
        <source>cover file finish, total cover %1 files, skip %2 files</source>
        <translation>覆盖文件完成，共覆盖 %1 个文件，跳过 %2 个文件</translation>
    </message>
    <message>
        <source>Do you want to overwrite all files (excluding folders) to the other side?</source>
        <translation>是否将所有文件（不含文件夹）覆盖到另一侧？</translation>
    </message>
    <message>
        <source>Do you want to overwrite all files (Traverse subdirs) to the other side?</source>
        <translation>是否将所有文件（遍历子目录）覆盖到另一侧？</translation>
    </message>
    <message>
        <source>Do you want to copy unique files (excluding folders) to the other side?</source>
        <translation>是否将独有文件（不含文件夹）复制到另一侧？</translation>
    </message>
    <message>
        <source>Do you want to copy unique files (Traverse subdirs) to the other side?</source>
        <translation>是否将独有文件（遍历子目录）复制到另一侧？</translation>
    </message>
    <message>
        <source>%1 not exist, please check!</source>
        <translation>%1 不存在，请检查！</translation>
    </message>
    <message>
        <source>del file %1 failed, maybe other place using !</source>
        <translation>删除文件 %1 失败，可能正被其他程序使用！</translation>
    </message>
    <message>
        <source>del file %1 success!</source>
        <translation>删除文件 %1 成功！</translation>
    </message>
    <message>
        <source>Do you want to delete file %1 ?</source>
        <translation>是否删除文件 %1 ？</translation>
    </message>
    <message>
        <source>Do you want to delete these %1 files ?</source>
        <translation>是否删除这 %1 个文件？</translation>
    </message>
    <message>
        <source>Do you want to delete all files (excluding folders) only in this side?</source>
        <translation>是否删除仅在本侧的所有文件（不含文件夹）？</translation>
    </message>
    <message>
        <source>delete file finish, total del %1 files</source>
        <translation>删除文件完成，共删除 %1 个文件</translation>
    </message>
    <message>
        <source>delete file finish, total del %1 files, skip %2 files</source>
        <translation>删除文件完成，共删除 %1 个文件，跳过 %2 个文件</translation>
    </message>
    <message>
        <source>Comparison in progress, please wait ...</source>
        <translation>正在对比，请稍候 ...</translation>
    </message>
    <message>
        <source>init dir file tree in progress
total %1 file, please wait ...</source>
        <translation>正在初始化目录文件树
共 %1 个文件，请稍候 ...</translation>
    </message>
    <message>
        <source>compare not finished, user canceled ...</source>
        <translation>对比未完成，用户已取消 ...</translation>
    </message>
    <message>
        <source>user canceled finished ...</source>
        <translation>用户取消，已结束 ...</translation>
    </message>
    <message>
        <source>compare file finish ...</source>
        <translation>文件对比完成 ...</translation>
    </message>
    <message>
        <source>compare file finish, but these dirs can not be read: %1</source>
        <translation>文件对比完成，但这些目录无法读取：%1</translation>
    </message>
    <message>
        <source>compare canceled ...</source>
        <translation>对比已取消 ...</translation>
    </message>
    <message>
        <source>current exec rule mode is quick mode, please wait ...</source>
        <translation>当前执行规则为快速模式，请稍候 ...</translation>
    </message>
    <message>
        <source>current exec rule mode is deep slow mode, please wait ...</source>
        <translation>当前执行规则为深度慢速模式，请稍候 ...</translation>
    </message>
    <message>
        <source>There are still %1 files haven&apos;t returned comparison results</source>
        <translation>还有 %1 个文件尚未返回对比结果</translation>
    </message>
    <message>
        <source>file is %1 in comparing !</source>
        <translation>文件 %1 正在对比中！</translation>
    </message>
    <message>
        <source>current file: %1</source>
        <translation>当前文件：%1</translation>
    </message>
    <message>
        <source>rule</source>
        <translation>规则</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>diff</source>
        <translation>差异</translation>
    </message>
    <message>
        <source>only diff</source>
        <translation>仅差异</translation>
    </message>
    <message>
        <source>unique</source>
        <translation>独有</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>过滤</translation>
    </message>
    <message>
        <source>filter by file suffix</source>
        <translation>按文件后缀过滤</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>无</translation>
    </message>
    <message>
        <source>expand</source>
        <translation>展开</translation>
    </message>
    <message>
        <source>fold</source>
        <translation>折叠</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>swap</source>
        <translation>交换</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Filter and display by file type completed !</source>
        <translation>已按文件类型过滤显示！</translation>
    </message>
    <message>
        <source>error: %1 not a dir !</source>
        <translation>错误：%1 不是目录！</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>load dir files, please wait ...</source>
        <translation>正在加载目录文件，请稍候 ...</translation>
    </message>
    <message>
        <source>load dir finish, total %1 files</source>
        <translation>目录加载完成，共 %1 个文件</translation>
    </message>
    <message>
        <source>load dir file tree in progress
, please wait ...</source>
        <translation>正在加载目录文件树
，请稍候 ...</translation>
    </message>
</context>
<context>
    <name>CompareDirsData</name>
    <message>
        <source>can not read dir %1</source>
        <translation>无法读取目录 %1</translation>
    </message>
    <message>
        <source>skip dir %1</source>
        <translation>跳过目录 %1</translation>
    </message>
    <message>
        <source>load %1 dir %2</source>
        <translation>加载第 %1 个目录 %2</translation>
    </message>
    <message>
        <source>skip file ext %1</source>
        <translation>跳过后缀文件 %1</translation>
    </message>
    <message>
        <source>skip file prefix %1</source>
        <translation>跳过前缀文件 %1</translation>
    </message>
    <message>
        <source>compare canceled ...</source>
        <translation>对比已取消 ...</translation>
    </message>
</context>
<context>
    <name>CompareHexWin</name>
    <message>
        <source>Bin Compare</source>
        <translation>二进制对比</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>rule</source>
        <translation>规则</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>swap</source>
        <translation>交换</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>pre page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Drag file support ...</source>
        <translation>支持拖入文件 ...</translation>
    </message>
    <message>
        <source>Comparison in progress, please wait ...</source>
        <translation>正在对比，请稍候 ...</translation>
    </message>
    <message>
        <source>Error : Max Bin File Size is 10M ! Exceeding file size !</source>
        <translation>错误：二进制文件最大为 10M ！文件大小超出！</translation>
    </message>
    <message>
        <source>left File Start Pos %1, content size %2. right File Start Pos %3, content size %4.</source>
        <translation>左边文件起始位置 %1，内容大小 %2。右边文件起始位置 %3，内容大小 %4。</translation>
    </message>
    <message>
        <source>cmpare bin file in progress
please wait ...</source>
        <translation>正在对比二进制文件
请稍候 ...</translation>
    </message>
    <message>
        <source>Binary comparison failed, file &apos;%1&apos; may not be in binary format !</source>
        <translation>二进制对比失败，文件 &apos;%1&apos; 可能不是二进制格式！</translation>
    </message>
    <message>
        <source>now busy, please try later ...</source>
        <translation>正忙，请稍后再试 ...</translation>
    </message>
    <message>
        <source>Compare Result</source>
        <translation>对比结果</translation>
    </message>
    <message>
        <source>Left size %1 byte, right size %2 byte 
Equal content size %3 
Left Equal ratio %4 Right Equal ratio %5</source>
        <translation>左边大小 %1 字节，右边大小 %2 字节 
相同内容大小 %3 
左边相同比例 %4 右边相同比例 %5</translation>
    </message>
</context>
<context>
    <name>CompareWin</name>
    <message>
        <source>Parivex File</source>
        <translation>Parivex 文件对比</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>left text code</source>
        <translation>左侧文本编码</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>UTF-8 BOM</source>
        <translation>UTF-8 BOM</translation>
    </message>
    <message>
        <source>UTF16-LE</source>
        <translation>UTF16-LE</translation>
    </message>
    <message>
        <source>UTF16-BG</source>
        <translation>UTF16-BE</translation>
    </message>
    <message>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <source>EUC-JP</source>
        <translation>EUC-JP</translation>
    </message>
    <message>
        <source>Shift-JIS</source>
        <translation>Shift-JIS</translation>
    </message>
    <message>
        <source>EUC-KR</source>
        <translation>EUC-KR</translation>
    </message>
    <message>
        <source>KOI8-R</source>
        <translation>KOI8-R</translation>
    </message>
    <message>
        <source>TSCII</source>
        <translation>TSCII</translation>
    </message>
    <message>
        <source>TIS_620</source>
        <translation>TIS_620</translation>
    </message>
    <message>
        <source>BIG5</source>
        <translation>BIG5</translation>
    </message>
    <message>
        <source>WINDOWS1250</source>
        <translation>WINDOWS1250</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Save As text code</source>
        <translation>另存为编码</translation>
    </message>
    <message>
        <source>right text code</source>
        <translation>右侧文本编码</translation>
    </message>
    <message>
        <source>Drag file support ...</source>
        <translation>支持拖入文件 ...</translation>
    </message>
    <message>
        <source>white</source>
        <translation>空白</translation>
    </message>
    <message>
        <source>rule</source>
        <translation>规则</translation>
    </message>
    <message>
        <source>break</source>
        <translation>打散</translation>
    </message>
    <message>
        <source>pull</source>
        <translation>拉开</translation>
    </message>
    <message>
        <source>pull open</source>
        <translation>拉开</translation>
    </message>
    <message>
        <source>strict</source>
        <translation>严格</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>undo Alt+Z</source>
        <translation>撤销 Alt+Z</translation>
    </message>
    <message>
        <source>pre</source>
        <translation>上一处</translation>
    </message>
    <message>
        <source>pre (F3)</source>
        <translation>上一处 (F3)</translation>
    </message>
    <message>
        <source>next</source>
        <translation>下一处</translation>
    </message>
    <message>
        <source>next (F4)</source>
        <translation>下一处 (F4)</translation>
    </message>
    <message>
        <source>zoomin</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>zoomout</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>clear current compare</source>
        <translation>清除当前对比</translation>
    </message>
    <message>
        <source>swap</source>
        <translation>交换</translation>
    </message>
    <message>
        <source>swap left Right windows</source>
        <translation>交换左右窗口</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>compare again (F5)</source>
        <translation>重新对比 (F5)</translation>
    </message>
    <message>
        <source>status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>show diff views</source>
        <translation>显示差异视图</translation>
    </message>
    <message>
        <source>current has %1 differents</source>
        <translation>当前有 %1 处不同</translation>
    </message>
    <message>
        <source>Zoom Value is %1% </source>
        <translation>缩放比例 %1% </translation>
    </message>
    <message>
        <source>now busy, please try later ...</source>
        <translation>正忙，请稍后再试 ...</translation>
    </message>
    <message>
        <source>goto line nusm %1 finish!</source>
        <translation>已跳转到第 %1 行！</translation>
    </message>
    <message>
        <source>has %1 differents</source>
        <translation>有 %1 处不同</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The current comparison has encountered an error.Quit temporarily.</source>
        <translation>当前对比遇到错误，暂时退出。</translation>
    </message>
    <message>
        <source>The left document has been modified.</source>
        <translation>左侧文档已修改。</translation>
    </message>
    <message>
        <source>The right document has been modified.</source>
        <translation>右侧文档已修改。</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>是否保存修改？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The left text is in no file yet.</source>
        <translation>左侧文本尚未保存到任何文件。</translation>
    </message>
    <message>
        <source>The right text is in no file yet.</source>
        <translation>右侧文本尚未保存到任何文件。</translation>
    </message>
    <message>
        <source>Do you want to save it to a file?</source>
        <translation>是否将其保存到文件？</translation>
    </message>
    <message>
        <source>Save to a file</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>no more unequal block!</source>
        <translation>没有不同的块了！</translation>
    </message>
    <message>
        <source>the first one!</source>
        <translation>已是第一个！</translation>
    </message>
    <message>
        <source>already the first one!</source>
        <translation>已经是第一个了！</translation>
    </message>
    <message>
        <source>the %1 diff, total %2 diff</source>
        <translation>第 %1 处不同，共 %2 处</translation>
    </message>
    <message>
        <source>the last one!</source>
        <translation>已是最后一个！</translation>
    </message>
    <message>
        <source>already the last one!</source>
        <translation>已经是最后一个了！</translation>
    </message>
    <message>
        <source>Diff Status</source>
        <translation>差异状态</translation>
    </message>
    <message>
        <source>File %1 is too big to compare: at most %2 MB can be compared.</source>
        <translation>文件 %1 太大，无法对比：最多可对比 %2 MB。</translation>
    </message>
    <message>
        <source>Comparison in progress, please wait ...</source>
        <translation>正在对比，请稍候 ...</translation>
    </message>
    <message>
        <source>file [%1] maybe not a text file, forse cmpare?(dangerous, may be core)</source>
        <translation>文件 [%1] 可能不是文本文件，是否强制对比？（危险，可能崩溃）</translation>
    </message>
    <message>
        <source>The text of file %1 no longer matches its compare rows: nothing is saved.</source>
        <translation>文件 %1 的文本与对比行不再一致：未保存任何内容。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>File %1 was read with invalid or mixed encodings: saving it may change bytes that were not shown as they are.
Do you want to save it anyway?</source>
        <translation>文件 %1 读取时含有无效或混合编码：保存可能改变未按原样显示的字节。
仍要保存吗？</translation>
    </message>
    <message>
        <source>The encoding %1 cannot hold %2 characters of the text of file %3: they would be lost.
Do you want to save it anyway?</source>
        <translation>编码 %1 无法容纳文件 %3 文本中的 %2 个字符：它们将丢失。
仍要保存吗？</translation>
    </message>
    <message>
        <source>open file %1 failed</source>
        <translation>打开文件 %1 失败</translation>
    </message>
    <message>
        <source>save file finished !</source>
        <translation>保存文件完成！</translation>
    </message>
    <message>
        <source>Current mode can not save file !</source>
        <translation>当前模式无法保存文件！</translation>
    </message>
    <message>
        <source>File %1 could not be read: it is not saved.</source>
        <translation>文件 %1 无法读取：不会保存。</translation>
    </message>
    <message>
        <source>Text files (*.txt);;XML files (*.xml);;h files (*.h);;cpp file(*.cpp);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;XML 文件 (*.xml);;h 文件 (*.h);;cpp 文件(*.cpp);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>Can not save file !</source>
        <translation>无法保存文件！</translation>
    </message>
    <message>
        <source>Save File As ...</source>
        <translation>文件另存为 ...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>Left Code Error</source>
        <translation>左侧编码错误</translation>
    </message>
    <message>
        <source>Left file %1 
 encoding detection error, please manually specify!</source>
        <translation>左侧文件 %1 
 编码识别错误，请手动指定！</translation>
    </message>
    <message>
        <source>Right Code Error</source>
        <translation>右侧编码错误</translation>
    </message>
    <message>
        <source>Right file %1 
 encoding detection error, please manually specify!</source>
        <translation>右侧文件 %1 
 编码识别错误，请手动指定！</translation>
    </message>
    <message>
        <source>This block is not copied: a line ending in CR alone would join the line after it.</source>
        <translation>此块未复制：仅以 CR 结尾的行会与其后的行连成一行。</translation>
    </message>
    <message>
        <source>no more undo operator!</source>
        <translation>没有可以撤销的操作！</translation>
    </message>
</context>
<context>
    <name>DiffStatusWinClass</name>
    <message>
        <source>DIFF</source>
        <translation>差异</translation>
    </message>
</context>
<context>
    <name>DirCmpExtWin</name>
    <message>
        <source>Cmp Mode</source>
        <translation>对比模式</translation>
    </message>
    <message>
        <source>Compare files in depth(slow mode,Accurate results)</source>
        <translation>深度对比文件（慢速模式，结果准确）</translation>
    </message>
    <message>
        <source>Compare file times and sizes (Fast mode)</source>
        <translation>对比文件时间和大小（快速模式）</translation>
    </message>
    <message>
        <source>Fast Compare Options</source>
        <translation>快速对比选项</translation>
    </message>
    <message>
        <source>If the file name and size are the same, the two files are considered identical.</source>
        <translation>文件名和大小相同，即认为两个文件相同。</translation>
    </message>
    <message>
        <source>If the file name, size, and modification time are all the same, the two files are considered identical. (Default priority value)</source>
        <translation>文件名、大小和修改时间都相同，才认为两个文件相同。（默认优先值）</translation>
    </message>
    <message>
        <source>If the file name, size, modification time, and creation time are all the same, the two files are considered identical.</source>
        <translation>文件名、大小、修改时间和创建时间都相同，才认为两个文件相同。</translation>
    </message>
    <message>
        <source>when the hash values of two files are the same can they be deemed identical.
(to avoid excessive slowness, files exceeding 200MB will fall back to the previous option)</source>
        <translation>两个文件的哈希值相同才认为相同。
（为避免过慢，超过 200MB 的文件退回到上一选项）</translation>
    </message>
    <message>
        <source>Dir Cmp Options</source>
        <translation>目录对比选项</translation>
    </message>
    <message>
        <source>Compare Support Ext Files</source>
        <translation>对比支持后缀的文件</translation>
    </message>
    <message>
        <source>Compare All Files</source>
        <translation>对比所有文件</translation>
    </message>
    <message>
        <source>Compare Hide Dirs</source>
        <translation>对比隐藏目录</translation>
    </message>
    <message>
        <source>Skip Dirs</source>
        <translation>跳过目录</translation>
    </message>
    <message>
        <source>Skip Load these Dirs(Separated by:)</source>
        <translation>不加载这些目录（用 : 分隔）</translation>
    </message>
    <message>
        <source>Skip File Exts</source>
        <translation>跳过文件后缀</translation>
    </message>
    <message>
        <source>Skip Cmpare these File Exts(Separated by:)</source>
        <translation>不对比这些文件后缀（用 : 分隔）</translation>
    </message>
    <message>
        <source>Skip FileName Prefix</source>
        <translation>跳过文件名前缀</translation>
    </message>
    <message>
        <source>Skip Cmpare these FileName Prefix(Separated by:)</source>
        <translation>不对比这些文件名前缀（用 : 分隔）</translation>
    </message>
</context>
<context>
    <name>DirFindFile</name>
    <message>
        <source>DirFindFile</source>
        <translation>查找目录文件</translation>
    </message>
    <message>
        <source>Find Options</source>
        <translation>查找选项</translation>
    </message>
    <message>
        <source>Find File Name</source>
        <translation>查找文件名</translation>
    </message>
    <message>
        <source>case sensitive</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>find in left</source>
        <translation>在左侧查找</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>全字匹配</translation>
    </message>
    <message>
        <source>find in right</source>
        <translation>在右侧查找</translation>
    </message>
    <message>
        <source>Find Prev</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>FileCmpRuleWin</name>
    <message>
        <source>FileCmpRuleWin</source>
        <translation>对比规则</translation>
    </message>
    <message>
        <source>Compare Options</source>
        <translation>对比选项</translation>
    </message>
    <message>
        <source>Ignore whitespace characters before line</source>
        <translation>忽略行首尾的空白字符</translation>
    </message>
    <message>
        <source>Ignore whitespace characters At back of the line(such as python)</source>
        <translation>只忽略行尾换行（如 python）</translation>
    </message>
    <message>
        <source>Ignore all whitespace characters</source>
        <translation>忽略所有空白字符</translation>
    </message>
    <message>
        <source>Match Options</source>
        <translation>匹配选项</translation>
    </message>
    <message>
        <source>Blank lines participate in matching</source>
        <translation>空行参与匹配</translation>
    </message>
    <message>
        <source>Identify matching rates for rows that are equal</source>
        <translation>判定行相同的匹配率</translation>
    </message>
    <message>
        <source>Match &gt;= 50%</source>
        <translation>匹配 &gt;= 50%</translation>
    </message>
    <message>
        <source>Match &gt;= 70%</source>
        <translation>匹配 &gt;= 70%</translation>
    </message>
    <message>
        <source>Match &gt;= 90%</source>
        <translation>匹配 &gt;= 90%</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>FilterSuffixWin</name>
    <message>
        <source>Exceed Max</source>
        <translation>超出上限</translation>
    </message>
    <message>
        <source>Up to 15 items, please delete them first!</source>
        <translation>最多 15 项，请先删除一些！</translation>
    </message>
    <message>
        <source>input suffix</source>
        <translation>输入后缀</translation>
    </message>
    <message>
        <source>file suffix list:</source>
        <translation>文件后缀列表：</translation>
    </message>
</context>
<context>
    <name>FilterSuffixWinClass</name>
    <message>
        <source>FilterSuffixWin</source>
        <translation>后缀过滤列表</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>FindCmpWin</name>
    <message>
        <source>Find text window</source>
        <translation>查找文本窗口</translation>
    </message>
    <message>
        <source>find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Find what :</source>
        <translation>查找内容：</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Backward direction</source>
        <translation>反向查找</translation>
    </message>
    <message>
        <source>Match whole word only</source>
        <translation>全词匹配</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>匹配大小写</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>循环查找</translation>
    </message>
    <message>
        <source>Search Mode</source>
        <translation>查找模式</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Diretion</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Search In Left</source>
        <translation>在左侧查找</translation>
    </message>
    <message>
        <source>Search In Right</source>
        <translation>在右侧查找</translation>
    </message>
    <message>
        <source>what find is null !</source>
        <translation>查找内容为空！</translation>
    </message>
    <message>
        <source>start wrap find text &apos;%1&apos;</source>
        <translation>从头循环查找 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cant&apos;t find next text &apos;%1&apos;</source>
        <translation>找不到下一个 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cant&apos;t find prev text &apos;%1&apos;</source>
        <translation>找不到上一个 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Find: Invalid regular expression &apos;%1&apos; or regular search failed</source>
        <translation>查找：正则表达式 &apos;%1&apos; 无效或正则查找失败</translation>
    </message>
    <message>
        <source>Find: Search failed</source>
        <translation>查找：查找失败</translation>
    </message>
</context>
<context>
    <name>GoToLineWin</name>
    <message>
        <source>GoToLineWin</source>
        <translation>跳转到行</translation>
    </message>
    <message>
        <source>Line Num</source>
        <translation>行号</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左侧</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右侧</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>HexCmpRangeWin</name>
    <message>
        <source>HexCmpRangeWin</source>
        <translation>二进制对比范围</translation>
    </message>
    <message>
        <source>Max Bin File Size is 10M ! Exceeding file size ! 
Select a shorter range for comparison. </source>
        <translation>二进制文件最大为 10M ！文件大小超出！ 
请选择较短的范围进行对比。 </translation>
    </message>
    <message>
        <source>Select Range</source>
        <translation>选择范围</translation>
    </message>
    <message>
        <source>Left Start Pos: </source>
        <translation>左边起始位置：</translation>
    </message>
    <message>
        <source>Left Compare Length:</source>
        <translation>左边对比长度：</translation>
    </message>
    <message>
        <source>Right Start Pos:</source>
        <translation>右边起始位置：</translation>
    </message>
    <message>
        <source>Right Compare Length:</source>
        <translation>右边对比长度：</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>StartPos or cmpare lens value error.</source>
        <translation>起始位置或对比长度值错误。</translation>
    </message>
</context>
<context>
    <name>HexComplexModifyEdit</name>
    <message>
        <source>HexComplexModifyEdit</source>
        <translation>十六进制复杂修改</translation>
    </message>
    <message>
        <source>Src Hex Value</source>
        <translation>原十六进制值</translation>
    </message>
    <message>
        <source>Modify Hex Value</source>
        <translation>修改后的十六进制值</translation>
    </message>
    <message>
        <source>It is recommended to backup the original files in advance. If the file is less than 5MB, write it directly to the file. Files exceeding 5MB may need to be saved as a new file after modification.Once modified, it cannot be cancelled!</source>
        <translation>建议提前备份原文件。小于 5MB 的文件直接写入文件；超过 5MB 的文件修改后可能需要另存为新文件。一旦修改，不能撤销！</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>HexEdit</name>
    <message>
        <source>Error: Please select text first !</source>
        <translation>错误：请先选择文本！</translation>
    </message>
    <message>
        <source>Error: Column editing mode is not supported !</source>
        <translation>错误：不支持列编辑模式！</translation>
    </message>
    <message>
        <source>Error: modify len error !</source>
        <translation>错误：修改长度错误！</translation>
    </message>
    <message>
        <source>Error: open file %1 to modify failed !</source>
        <translation>错误：打开文件 %1 进行修改失败！</translation>
    </message>
    <message>
        <source>Error: the file %1 was changed on disk, nothing was written !</source>
        <translation>错误：文件 %1 在磁盘上已被修改，未写入任何内容！</translation>
    </message>
    <message>
        <source>Error:create temp file %1 to write failed !</source>
        <translation>错误：创建临时文件 %1 写入失败！</translation>
    </message>
    <message>
        <source>Error: %1 is the file being edited, choose another file !</source>
        <translation>错误：%1 是正在编辑的文件，请选择其他文件！</translation>
    </message>
    <message>
        <source>Modify Finish</source>
        <translation>修改完成</translation>
    </message>
    <message>
        <source>The modified file is %1</source>
        <translation>修改后的文件是 %1</translation>
    </message>
    <message>
        <source>Error: modify file %1 failed: %2 !</source>
        <translation>错误：修改文件 %1 失败：%2 ！</translation>
    </message>
    <message>
        <source>Save Modifyed File &apos;%1&apos; As New</source>
        <translation>将修改后的文件 &apos;%1&apos; 另存为新文件</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>Now save modfiy to file %1, please wait ...</source>
        <translation>正在将修改保存到文件 %1，请稍候 ...</translation>
    </message>
</context>
<context>
    <name>HexFileGoto</name>
    <message>
        <source>HexFileGoto</source>
        <translation>十六进制文件跳转</translation>
    </message>
    <message>
        <source>Addr</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Dec Addr</source>
        <translation>十进制地址</translation>
    </message>
    <message>
        <source>Hex Addr</source>
        <translation>十六进制地址</translation>
    </message>
    <message>
        <source>Go to</source>
        <translation>转到</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Dec : %1 
Hex : 0x%2 </source>
        <translation>十进制：%1 
十六进制：0x%2 </translation>
    </message>
    <message>
        <source>Dec : error 
Hex : error </source>
        <translation>十进制：错误 
十六进制：错误 </translation>
    </message>
</context>
<context>
    <name>HexFindData</name>
    <message>
        <source>find in hex file ,please wait ...</source>
        <translation>正在十六进制文件中查找，请稍候 ...</translation>
    </message>
</context>
<context>
    <name>HexFindWin</name>
    <message>
        <source>max 128 chars, cut !</source>
        <translation>最多 128 个字节，已截断！</translation>
    </message>
    <message>
        <source>hex string format error !</source>
        <translation>十六进制字符串格式错误！</translation>
    </message>
    <message>
        <source>No more found Next !</source>
        <translation>向后没有更多匹配！</translation>
    </message>
    <message>
        <source>No more found Prev !</source>
        <translation>向前没有更多匹配！</translation>
    </message>
</context>
<context>
    <name>HexFindWinClass</name>
    <message>
        <source>HexFindWin</source>
        <translation>十六进制查找</translation>
    </message>
    <message>
        <source>Find Hex Bytes:</source>
        <translation>查找十六进制字节：</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Text to Hex:</source>
        <translation>文本转十六进制：</translation>
    </message>
    <message>
        <source>FindNext</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>FindPrev</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>From cursor Pos</source>
        <translation>从光标位置</translation>
    </message>
</context>
<context>
    <name>HexModifyEdit</name>
    <message>
        <source>HexModifyEdit</source>
        <translation>十六进制修改</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Cancle</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Note: Binary files are modified. Once modified, they are written directly to the file.
The undo operation is not supported. Double click on the table item below to begin modifying binary values.</source>
        <translation>注意：正在修改二进制文件。一旦修改，将直接写入文件。
不支持撤销操作。双击下方表格项开始修改二进制值。</translation>
    </message>
    <message>
        <source>Error: Item row %1 column %2 value is inlegal &apos;%3&apos; !</source>
        <translation>错误：第 %1 行第 %2 列的值 &apos;%3&apos; 不合法！</translation>
    </message>
    <message>
        <source>No change, no need to modify !</source>
        <translation>没有变化，无需修改！</translation>
    </message>
</context>
<context>
    <name>HexRuleWin</name>
    <message>
        <source>HexRuleWinRule</source>
        <translation>二进制对比规则</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Maximum Common String</source>
        <translation>最大公共串</translation>
    </message>
    <message>
        <source>One-to-one Byte Contrast</source>
        <translation>逐字节对比</translation>
    </message>
    <message>
        <source>Highlight diff Background</source>
        <translation>高亮差异背景</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>HexTextTools</name>
    <message>
        <source>Format Error</source>
        <translation>格式错误</translation>
    </message>
    <message>
        <source>sub string &apos;%1&apos; is invalid, please check !</source>
        <translation>子串 &apos;%1&apos; 无效，请检查！</translation>
    </message>
    <message>
        <source>%1&apos;%2&apos; the char &apos;%2&apos; is invalid, please check !</source>
        <translation>%1&apos;%2&apos; 字符 &apos;%2&apos; 无效，请检查！</translation>
    </message>
</context>
<context>
    <name>HexTextToolsClass</name>
    <message>
        <source>HexTextTools</source>
        <translation>十六进制文本工具</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>十六进制</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>LcsLine</name>
    <message>
        <source>Compare loop %1 times, %2 times left ...</source>
        <translation>对比循环 %1 次，剩余 %2 次 ...</translation>
    </message>
    <message>
        <source>left Big Step %1, dealed %2 Step, compute %3 step, total %4 steps ...</source>
        <translation>剩余大步 %1，已处理 %2 步，计算第 %3 步，共 %4 步 ...</translation>
    </message>
</context>
<context>
    <name>PxTreeWidget</name>
    <message>
        <source>Show File in Explorer</source>
        <translation>在文件管理器中显示</translation>
    </message>
</context>
<context>
    <name>QsciDisplayWindow</name>
    <message>
        <source>Not Find Next!</source>
        <translation>向后未找到！</translation>
    </message>
    <message>
        <source>Not Find Prev!</source>
        <translation>向前未找到！</translation>
    </message>
    <message>
        <source>Not Find</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>Save As ...</source>
        <translation>另存为 ...</translation>
    </message>
    <message>
        <source>Show File in Explorer</source>
        <translation>在文件管理器中显示文件</translation>
    </message>
    <message>
        <source>Find Text</source>
        <translation>查找文本</translation>
    </message>
    <message>
        <source>pull open</source>
        <translation>拉开</translation>
    </message>
    <message>
        <source>Copy (without formatting)</source>
        <translation>复制（不带格式）</translation>
    </message>
</context>
<context>
    <name>ScintillaHexEditView</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Complex Modify</source>
        <translation>复杂修改</translation>
    </message>
    <message>
        <source>hex finds</source>
        <translation>十六进制查找</translation>
    </message>
    <message>
        <source>hex tools</source>
        <translation>十六进制工具</translation>
    </message>
</context>
<context>
    <name>TextFind</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Find Prev</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>Find Text</source>
        <translation>查找文本</translation>
    </message>
    <message>
        <source>Find Options</source>
        <translation>查找选项</translation>
    </message>
    <message>
        <source>TextFind</source>
        <translation>文本查找</translation>
    </message>
</context>
<context>
    <name>closeDlg</name>
    <message>
        <source>closeDlg</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>是否保存修改？</translation>
    </message>
    <message>
        <source>Save Left Document?</source>
        <translation>保存左侧文档？</translation>
    </message>
    <message>
        <source>Save Right Document?</source>
        <translation>保存右侧文档？</translation>
    </message>
    <message>
        <source>Save Selected</source>
        <translation>保存所选</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
